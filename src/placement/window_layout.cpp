// Laying the panel out again when the window's height changes.
#include <algorithm>

#include "placement/placement.h"

namespace quillo {
namespace {

constexpr int kCollapsed = 2;
// The settings pages lie in a tab control below the settings panel's three page buttons.
constexpr int kSettingsButtonRows = 45;

void SetHeight(Widgets& widgets, const char* name, int height) {
  const ControlId id = widgets.Require(name);
  Rect place = widgets.Get(id).place;
  place.height = height;
  widgets.SetPlace(id, place);
}

void SetTop(Widgets& widgets, const char* name, int top) {
  const ControlId id = widgets.Require(name);
  Rect place = widgets.Get(id).place;
  place.top = top;
  widgets.SetPlace(id, place);
}

}  // namespace

void Placement::RelayoutForHeight() {
  const Rect window = services_.window.OwnWindowPlace();
  if (window.height == kCollapsed || window.width == kCollapsed) return;
  // A window lower than the layout allows (beside a chat window that shrank) keeps the
  // smallest layout rather than negative heights.
  const int height = std::max(window.height, kMinimumWindowHeight);
  if (height == services_.widgets.Get("外形框_主窗口").place.height) return;
  SetHeight(services_.widgets, "外形框_主窗口", height);
  const int pageHeight = height - kTopRows;
  for (const char* name : {"选择夹1", "GroupList1", "GroupList2", "GroupList3", "外形框2", "外形框3",
                           "外形框5", "外形框6"}) {
    SetHeight(services_.widgets, name, pageHeight);
  }
  services_.widgets.SetPlace(services_.Control("图形按钮1"), {0, height - 1, 302, 1});
  SetTop(services_.widgets, "外形框_提示信息", pageHeight / 2);
  SetTop(services_.widgets, "超级按钮_编辑", pageHeight + 26);
  SetTop(services_.widgets, "超级按钮_清除内容", pageHeight - 10);
  SetTop(services_.widgets, "超级按钮_妙语连珠", pageHeight - 46);
  SetTop(services_.widgets, "超级按钮_查找", pageHeight - 82);
  SetTop(services_.widgets, "外形框9", pageHeight - 96);
  SetHeight(services_.widgets, "编辑框_快回语录", pageHeight - 228);
  SetTop(services_.widgets, "标签_占位符", pageHeight - 122);
  for (const char* name : {"选择夹2", "外形框1", "外形框_支持程序", "外形框6"}) {
    SetHeight(services_.widgets, name, pageHeight - kSettingsButtonRows);
  }
  for (PageScroll& page : scrolledPages_) page.Fit();
}

}  // namespace quillo
