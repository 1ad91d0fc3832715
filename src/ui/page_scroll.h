// A page whose content may be taller than the window: the one owner of how far it is
// scrolled. The panel shows its children that much higher, with a scroll bar while they do
// not fit; the wheel and the scroll bar ask for a top, and the page keeps it within range.
#pragma once

#include "ui/widgets.h"

namespace quillo {

class PageScroll {
 public:
  // The content is as tall as the panel's children reach, as they are placed now.
  PageScroll(Widgets& widgets, ControlId panel);

  ControlId Panel() const { return panel_; }
  int Top() const { return top_; }
  // How far the page can scroll: 0 while its content fits.
  int Range() const;

  void ScrollTo(int top);
  // `delta`: 120 a notch turned away from the user, which scrolls towards the top.
  void Wheel(int delta);
  // After the panel's height changed: the same top where it is still in range.
  void Fit() { ScrollTo(top_); }

 private:
  Widgets& widgets_;
  ControlId panel_;
  int contentHeight_ = 0;
  int top_ = 0;
};

}  // namespace quillo
