// The pages that scroll when the window is too low for them. The group lists scroll by
// themselves and the entry editor's reply field gives up height instead.
#include "placement/placement.h"

namespace quillo {

void Placement::WirePageScrolling() {
  for (const char* name : {"外形框2", "外形框1", "外形框_支持程序", "外形框6"}) {
    scrolledPages_.emplace_back(services_.widgets, services_.Control(name));
  }
  for (std::size_t index = 0; index < scrolledPages_.size(); ++index) {
    const ControlId panel = scrolledPages_[index].Panel();
    services_.widgets.On(panel, EventKind::kWheel, [this, index](const Event& event) {
      scrolledPages_[index].Wheel(event.value);
    });
    services_.widgets.On(panel, EventKind::kScrolled, [this, index](const Event& event) {
      scrolledPages_[index].ScrollTo(event.value);
    });
  }
}

}  // namespace quillo
