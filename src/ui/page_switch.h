// Which page of the panel shows. Every page change goes through here, so the subsystems whose
// buttons or modes belong to some pages follow it without reading each other's state.
#pragma once

#include <functional>
#include <vector>

#include "ui/widgets.h"

namespace quillo {

// Pages of "选择夹1".
inline constexpr int kFirstGroupPage = 1;  // groups 1-3 are pages 1-3
inline constexpr int kEmoticonPage = 4;
inline constexpr int kEditorPage = 5;
inline constexpr int kSettingsPage = 6;

class PageSwitch {
 public:
  explicit PageSwitch(Widgets& widgets);

  // Shows `page`; with a top-row `button`, lays the highlight label over it. Then tells every
  // listener, in the order they listen.
  void Show(int page, ControlId button = kNoControl);
  int Current() const { return current_; }
  void OnShown(std::function<void(int page)> listener) { listeners_.push_back(std::move(listener)); }

 private:
  void MarkTopButton(ControlId button);

  Widgets& widgets_;
  ControlId pages_;
  ControlId highlight_;
  int current_ = 0;  // the page the tab control starts on
  std::vector<std::function<void(int page)>> listeners_;
};

}  // namespace quillo
