// Shows the control tree nowhere: timers tick on the headless desktop's virtual clock and
// list rows are 27 pixels high, as in the product. Tests click and hover through it.
#pragma once

#include <atomic>
#include <map>

#include "headless/headless_desktop.h"
#include "ui/widgets.h"

namespace quillo {

inline constexpr int kListRowHeight = 27;

class HeadlessWidgets : public WidgetsBackend {
 public:
  HeadlessWidgets(HeadlessDesktop& desktop, Widgets& widgets);
  ~HeadlessWidgets() override;

  // User actions, raised as the platform would raise them.
  void Click(std::string_view name);
  // Presses and releases the left button on a row, which selects it first.
  void ClickRow(std::string_view list, int row);
  // The pointer in the control's client coordinates.
  void MoveMouse(std::string_view name, int x, int y);
  void PointerEnter(std::string_view name);
  // The pointer leaves `name`, onto `onto` (none of the window's controls when empty).
  void PointerLeave(std::string_view name, std::string_view onto = {});
  void LeftButtonDown(std::string_view name, int x = 0, int y = 0);
  void RightButtonDown(std::string_view name, int x, int y);
  // Emoticons: a press and release of the left or right button on a control that reports
  // its buttons (a picture), as the platform raises them.
  void LeftClickButtons(std::string_view name);
  void RightClickButtons(std::string_view name);
  void ChooseItem(std::string_view name, int index);
  void LoseFocus(std::string_view name);
  // Focuses an edit and replaces its text, as typing would.
  void Type(std::string_view name, std::string_view text);
  void ChooseMenuItem(int index);
  // A key pressed in any program: the window hears it only when this program registered it
  // as a hotkey, as the system delivers WM_HOTKEY.
  void PressKey(const KeyChord& chord);
  // A key pressed in an edit that has the focus; the edit reports the keys it handles.
  void PressKeyIn(std::string_view name, Key key);
  // Placement: the pointer moves to a screen point; crossing the window's border raises the
  // window's enter or leave, as the platform does.
  void MovePointerTo(int x, int y);
  // The tray icon's left button released.
  void ClickTrayIcon();
  // The wheel turned over a control: the control, or the nearest parent, that takes the wheel
  // hears it, as the platform hands the wheel up until one takes it. 120 a notch away from
  // the user.
  void TurnWheel(std::string_view name, int delta);
  // The scroll bar of a scrolled panel dragged to a top.
  void DragScrollBar(std::string_view panel, int top);
  // The control that shows at a point of the window (window coordinates), as the user sees
  // it: pages scrolled, controls cut off by their parents. kNoControl where only the window
  // shows, or outside it.
  ControlId ControlAt(int x, int y) const;
  // A click on whatever ControlAt finds; nothing happens where it finds none.
  void ClickAt(int x, int y);

  // Changes made to the controls from a thread other than the UI thread, which alone may make
  // them on the platform.
  int ChangesOffUiThread() const { return changesOffUiThread_; }

  void Changed(ControlId id, Property property, int detail) override;
  int HitTestRow(ControlId list, int x, int y) override;

 private:
  void ScheduleTick(ControlId timer, int generation);
  // The topmost shown control at a point of `parent`'s client area, or `parent` itself.
  ControlId ControlIn(ControlId parent, int x, int y) const;

  HeadlessDesktop& desktop_;
  Widgets& widgets_;
  std::map<ControlId, int> timerGenerations_;  // a new period cancels the earlier ticks
  bool pointerInWindow_ = false;
  std::atomic<int> changesOffUiThread_ = 0;
};

}  // namespace quillo
