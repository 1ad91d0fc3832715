/*
 * Switches 选择夹1 and records the page, optionally moves the highlight label, then notifies
 * listeners.
 */
#include "ui/page_switch.h"

namespace quillo {

PageSwitch::PageSwitch(Widgets& widgets)
    : widgets_(widgets), pages_(widgets.Require("选择夹1")), highlight_(widgets.Require("标签_选中项")) {}

void PageSwitch::Show(int page, ControlId button) {
  current_ = page;
  widgets_.SetPage(pages_, page);
  if (button != kNoControl) MarkTopButton(button);
  // Listeners run after current_ and the tab are updated, so Current() inside them already returns
  // the new page.
  for (const auto& listener : listeners_) listener(page);
}

void PageSwitch::MarkTopButton(ControlId button) {
  Rect place = widgets_.Get(highlight_).place;
  place.left = widgets_.Get(button).place.left;
  place.width = widgets_.Get(button).place.width;
  widgets_.SetPlace(highlight_, place);
  widgets_.SetCaption(highlight_, widgets_.Get(button).caption);
}

}  // namespace quillo
