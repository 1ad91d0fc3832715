/*
 * Drives a Widgets control tree with no real window. It attaches itself as the tree's backend and
 * forwards the headless desktop window's destroy, resize, move and call-forward notifications as
 * window events. Test actions such as clicks, typing, keys, pointer motion and wheel turns become
 * the events the platform would raise. Changed, called back by the tree, counts changes made off
 * the UI thread, brings the second top-level window forward or hides it, and restarts timers on
 * the desktop loop's virtual clock. Timers start from the periods present when the constructor
 * runs.
 */
#include "headless/headless_widgets.h"

namespace quillo {

HeadlessWidgets::HeadlessWidgets(HeadlessDesktop& desktop, Widgets& widgets)
    : desktop_(desktop), widgets_(widgets) {
  // Attaching first lets the Changed calls below, and every later change in the tree, reach this
  // object.
  widgets_.AttachBackend(this);
  desktop_.window.SetDestroyHandler(
      [this] { widgets_.Raise({EventKind::kDestroyed, widgets_.Window()}); });
  desktop_.window.SetResizeHandler(
      [this] { widgets_.Raise({EventKind::kSizeChanged, widgets_.Window()}); });
  desktop_.window.SetMoveHandler([this] { widgets_.Raise({EventKind::kMoved, widgets_.Window()}); });
  desktop_.window.SetCalledForwardHandler(
      [this] { widgets_.Raise({EventKind::kCalledForward, widgets_.Window()}); });
  // Timers declared with a period run from the window's creation.
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (widgets_.Get(id).kind == ControlKind::kTimer && widgets_.Get(id).period > 0) {
      // Reuses the period-change path, which bumps the timer's generation and schedules the first
      // tick one period ahead; Changed does not read the detail argument.
      Changed(id, Property::kPeriod, 0);
    }
  }
}

HeadlessWidgets::~HeadlessWidgets() {
  // Detaching the backend and clearing every handler set in the constructor keeps later tree
  // changes and window notifications from calling into this object.
  widgets_.AttachBackend(nullptr);
  desktop_.window.SetDestroyHandler(nullptr);
  desktop_.window.SetResizeHandler(nullptr);
  desktop_.window.SetMoveHandler(nullptr);
  desktop_.window.SetCalledForwardHandler(nullptr);
}

void HeadlessWidgets::Click(std::string_view name) {
  const ControlId id = widgets_.Require(name);
  switch (widgets_.Get(id).kind) {
    // A check box flips against its current state, while a radio is only ever set on, so clicking
    // a checked radio sets it on again.
    case ControlKind::kCheckBox: widgets_.UserClickedBox(id, !widgets_.Get(id).checked); break;
    case ControlKind::kRadio: widgets_.UserClickedBox(id, true); break;
    default: widgets_.Raise({EventKind::kClicked, id}); break;
  }
}

void HeadlessWidgets::Type(std::string_view name, std::string_view text) {
  const ControlId id = widgets_.Require(name);
  // Focus is raised before the text changes, the order a user clicking into the edit and typing
  // would produce.
  widgets_.Raise({EventKind::kGotFocus, id});
  widgets_.UserEditedText(id, text);
}

void HeadlessWidgets::PressKey(const KeyChord& chord) {
  const int id = desktop_.keyboard.HotkeyIdOf(chord);
  // An id of 0 is taken as no hotkey, so nothing is raised; otherwise the id travels in the
  // event's last field.
  if (id != 0) widgets_.Raise({EventKind::kHotkey, widgets_.Window(), 0, 0, id});
}

void HeadlessWidgets::PressKeyIn(std::string_view name, Key key) {
  const ControlId id = widgets_.Require(name);
  // Nothing is raised unless the named control holds the focus and has a key-down handler.
  if (widgets_.Focus() != id || !widgets_.HasHandler(id, EventKind::kKeyDown)) return;
  widgets_.Raise({EventKind::kKeyDown, id, 0, 0, static_cast<int>(key)});
}

void HeadlessWidgets::MovePointerTo(int x, int y) {
  desktop_.others.SetPointer({x, y});
  const Rect window = desktop_.window.OwnWindowPlace();
  // Right and bottom edges are exclusive: with the window at left 100 and width 200, x 299 is
  // inside and x 300 is outside. A hidden window counts as outside everywhere.
  const bool inside = desktop_.window.OwnWindowVisible() && x >= window.left &&
                      x < window.left + window.width && y >= window.top &&
                      y < window.top + window.height;
  // Only a change of side raises an event. pointerInWindow_ starts false, so the first move into
  // the window raises enter.
  if (inside == pointerInWindow_) return;
  pointerInWindow_ = inside;
  if (inside) {
    widgets_.Raise({EventKind::kMouseEnter, widgets_.Window()});
  } else {
    // kNoControl as the detail means the pointer left onto none of the window's controls.
    widgets_.Raise({EventKind::kMouseLeave, widgets_.Window(), 0, 0, kNoControl});
  }
}

void HeadlessWidgets::ClickTrayIcon() {
  widgets_.Raise({EventKind::kTrayIcon, widgets_.Window(), 0, 0, 1});
}

void HeadlessWidgets::TurnWheel(std::string_view name, int delta) {
  // Walks up through parents until kNoControl and raises kWheel only on the first control that
  // scrolls or has a wheel handler; if none qualifies, the turn is dropped.
  for (ControlId at = widgets_.Require(name); at != kNoControl; at = widgets_.Get(at).parent) {
    const Control& control = widgets_.Get(at);
    if (control.Scrolls() || widgets_.HasHandler(at, EventKind::kWheel)) {
      widgets_.Raise({EventKind::kWheel, at, 0, 0, delta});
      return;
    }
  }
}

void HeadlessWidgets::DragScrollBar(std::string_view panel, int top) {
  widgets_.Raise({EventKind::kScrolled, widgets_.Require(panel), 0, 0, top});
}

ControlId HeadlessWidgets::ControlIn(ControlId parent, int x, int y) const {
  // The scroll bar of a panel that scrolls lies over its children.
  const Control& panel = widgets_.Get(parent);
  // x is in the panel's client coordinates: with width 300, any x from 300 - kPageScrollBarWidth
  // on hits the panel itself, ahead of any child beneath.
  if (panel.Scrolls() && x >= panel.place.width - kPageScrollBarWidth) return parent;
  const std::vector<ControlId>& children = panel.children;
  // Later siblings lie on top of earlier ones.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const Control& control = widgets_.Get(*child);
    // Hidden children are skipped, and so are children on a page other than the parent's current
    // page; a child with a negative page is never skipped for its page.
    if (!control.visible || (control.page >= 0 && widgets_.Get(parent).currentPage != control.page)) {
      continue;
    }
    const Rect place = widgets_.ShownPlace(*child);
    if (x >= place.left && x < place.left + place.width && y >= place.top &&
        y < place.top + place.height) {
      // The point becomes relative to the child: 50,40 over a child placed at 10,20 is searched at
      // 40,20 inside it. A hit on the child's bare area returns the child.
      return ControlIn(*child, x - place.left, y - place.top);
    }
  }
  return parent;
}

ControlId HeadlessWidgets::ControlAt(int x, int y) const {
  const Rect window = desktop_.window.OwnWindowPlace();
  // Coordinates are relative to the window, and points outside its width or height are rejected
  // before any walk.
  if (x < 0 || y < 0 || x >= window.width || y >= window.height) return kNoControl;
  const ControlId hit = ControlIn(widgets_.Window(), x, y);
  // A hit on the window itself is reported as kNoControl, so ClickAt does nothing there.
  return hit == widgets_.Window() ? kNoControl : hit;
}

void HeadlessWidgets::ClickAt(int x, int y) {
  const ControlId hit = ControlAt(x, y);
  // Going through Click by name means check boxes and radios behave as they do in Click.
  if (hit != kNoControl) Click(widgets_.Get(hit).name);
}

void HeadlessWidgets::ChooseMenuItem(int index) {
  widgets_.Raise({EventKind::kMenuItem, widgets_.Window(), 0, 0, index});
}

void HeadlessWidgets::ClickRow(std::string_view list, int row) {
  const ControlId id = widgets_.Require(list);
  const int x = 5;
  // The row is aimed 5 pixels inside its top-left corner: row 2 gives y = 2 * 27 + 5 = 59, which
  // HitTestRow maps back to 2, or to -1 when the list has fewer than 3 rows.
  const int y = row * kListRowHeight + 5;
  const int hit = HitTestRow(id, x, y);
  // The selection is reported before the click and only when it changes, so re-clicking the
  // selected row raises just kClicked.
  if (widgets_.Get(id).selection != hit) widgets_.UserSelectedItem(id, hit);
  widgets_.Raise({EventKind::kClicked, id, x, y, hit});
}

void HeadlessWidgets::MoveMouse(std::string_view name, int x, int y) {
  widgets_.Raise({EventKind::kMouseMove, widgets_.Require(name), x, y});
}

void HeadlessWidgets::PointerEnter(std::string_view name) {
  widgets_.Raise({EventKind::kMouseEnter, widgets_.Require(name)});
}

void HeadlessWidgets::PointerLeave(std::string_view name, std::string_view onto) {
  const ControlId under = onto.empty() ? kNoControl : widgets_.Require(onto);
  widgets_.Raise({EventKind::kMouseLeave, widgets_.Require(name), 0, 0, under});
}

void HeadlessWidgets::LeftButtonDown(std::string_view name, int x, int y) {
  // The detail 1 marks the left button; RightButtonDown passes 2.
  widgets_.Raise({EventKind::kButtonDown, widgets_.Require(name), x, y, 1});
}

void HeadlessWidgets::RightButtonDown(std::string_view name, int x, int y) {
  widgets_.Raise({EventKind::kButtonDown, widgets_.Require(name), x, y, 2});
}

void HeadlessWidgets::LeftClickButtons(std::string_view name) {
  const ControlId id = widgets_.Require(name);
  // A press and a release at 5,5 inside the control, with no move in between.
  widgets_.Raise({EventKind::kButtonDown, id, 5, 5, 1});
  widgets_.Raise({EventKind::kButtonUp, id, 5, 5, 1});
}

void HeadlessWidgets::RightClickButtons(std::string_view name) {
  const ControlId id = widgets_.Require(name);
  widgets_.Raise({EventKind::kButtonDown, id, 5, 5, 2});
  widgets_.Raise({EventKind::kButtonUp, id, 5, 5, 2});
}

void HeadlessWidgets::ChooseItem(std::string_view name, int index) {
  // UserSelectedItem is called even when `index` is already the selection, unlike ClickRow.
  widgets_.UserSelectedItem(widgets_.Require(name), index);
}

void HeadlessWidgets::LoseFocus(std::string_view name) {
  widgets_.Raise({EventKind::kLostFocus, widgets_.Require(name)});
}

void HeadlessWidgets::Changed(ControlId id, Property property, int detail) {
  // The change is counted, not refused; the counter is atomic because threads other than the UI
  // thread increment it.
  if (!desktop_.loop.OnUiThread()) ++changesOffUiThread_;
  // The second top-level window comes in front when one of its controls takes the focus, as
  // the platform brings a window forward for its keys, and leaves the front when hidden.
  const ControlId top = widgets_.TopWindowOf(id);
  // Only controls under the second top-level window affect the desktop's window order.
  if (id != kNoControl && top != widgets_.Window()) {
    if (property == Property::kFocus && widgets_.IsShown(id)) {
      desktop_.others.BringToFront(desktop_.window.SecondWindow());
    } else if (property == Property::kVisible && id == top && !widgets_.Get(id).visible) {
      desktop_.others.Hidden(desktop_.window.SecondWindow());
    }
  }
  if (property != Property::kPeriod) return;
  // Each period change bumps the generation, which voids ticks already queued. With generation 3
  // ticking, setting period 500 makes it 4: the pending tick for 3 returns unrun, and a new one
  // fires 500 later. A period of 0 or less bumps the generation without scheduling, which stops
  // the timer.
  const int generation = ++timerGenerations_[id];
  if (widgets_.Get(id).period > 0) ScheduleTick(id, generation);
}

void HeadlessWidgets::ScheduleTick(ControlId timer, int generation) {
  desktop_.loop.Schedule(widgets_.Get(timer).period, [this, timer, generation] {
    // A tick queued under an older generation returns without raising anything.
    if (timerGenerations_[timer] != generation) return;
    widgets_.Raise({EventKind::kTimer, timer});
    // Rechecked after Raise because the handler may change or stop the period, which ends this
    // chain; otherwise the next tick uses the period in force now.
    if (timerGenerations_[timer] == generation && widgets_.Get(timer).period > 0) {
      ScheduleTick(timer, generation);
    }
  });
}

int HeadlessWidgets::HitTestRow(ControlId list, int x, int y) {
  // Negative coordinates miss. Integer division by 27 gives the row: y 0 to 26 is row 0, and y 59
  // is row 2.
  if (x < 0 || y < 0) return -1;
  const int row = y / kListRowHeight;
  // A y beyond the last row gives -1.
  return row < static_cast<int>(widgets_.Get(list).rows.size()) ? row : -1;
}

}  // namespace quillo
