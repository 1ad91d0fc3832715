#include "ui/page_scroll.h"

#include <algorithm>

namespace quillo {
namespace {

// Room below the lowest control, so it does not touch the window's bottom edge.
constexpr int kBottomMargin = 4;
// About a row of small emoticons per notch.
constexpr int kWheelStep = 48;
constexpr int kWheelNotch = 120;

}  // namespace

PageScroll::PageScroll(Widgets& widgets, ControlId panel) : widgets_(widgets), panel_(panel) {
  for (ControlId child : widgets_.Get(panel).children) {
    const Rect& place = widgets_.Get(child).place;
    contentHeight_ = std::max(contentHeight_, place.top + place.height + kBottomMargin);
  }
  Fit();
}

int PageScroll::Range() const {
  return std::max(0, contentHeight_ - widgets_.Get(panel_).place.height);
}

void PageScroll::ScrollTo(int top) {
  top_ = std::clamp(top, 0, Range());
  widgets_.SetScroll(panel_, contentHeight_, top_);
}

void PageScroll::Wheel(int delta) { ScrollTo(top_ - delta * kWheelStep / kWheelNotch); }

}  // namespace quillo
