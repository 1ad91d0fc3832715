/*
 * Keeps every control's state in a vector indexed by id, with a name map for lookup, and reports
 * each change to an attached backend. Setters write the tree first and then call Notify, which
 * forwards the property only when a backend is attached. The backend reports user input through
 * the User* methods and Raise. These update the tree without echoing back, then run the one
 * handler registered for that control and event kind. Raise also keeps the focus in step and
 * catches handler exceptions, counting them.
 */
#include "ui/widgets.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/storage/diagnostic_log.h"

namespace quillo {

ControlId Widgets::Add(Control control) {
  // An id is the control's index in controls_; nothing here removes controls, so ids stay valid.
  const ControlId id = static_cast<ControlId>(controls_.size());
  // The parent must already be added, or At throws std::out_of_range.
  if (control.parent != kNoControl) At(control.parent).children.push_back(id);
  // A repeated name now finds the newer control; the older one stays reachable only by its id.
  byName_[control.name] = id;
  controls_.push_back(std::move(control));
  return id;
}

ControlId Widgets::Find(std::string_view name) const {
  auto found = byName_.find(GbText(name));
  return found == byName_.end() ? kNoControl : found->second;
}

ControlId Widgets::Require(std::string_view name) const {
  const ControlId id = Find(name);
  if (id == kNoControl) throw std::invalid_argument("no control named " + GbText(name));
  return id;
}

ControlId Widgets::FindByTag(int tag) const {
  // A linear scan in id order, so the lowest id with the tag wins; tag 0 is the default, so
  // FindByTag(0) finds the first control left untagged.
  for (ControlId id = 0; id < Count(); ++id) {
    if (Get(id).tag == tag) return id;
  }
  return kNoControl;
}

ControlId Widgets::TopWindowOf(ControlId id) const {
  while (id != kNoControl && Get(id).parent != kNoControl) id = Get(id).parent;
  return id;
}

bool Widgets::IsShown(ControlId id) const {
  for (ControlId at = id; at != kNoControl; at = Get(at).parent) {
    const Control& control = Get(at);
    if (!control.visible) return false;
    // A control on a tab page counts as shown only while its parent's currentPage equals its page.
    if (control.page >= 0 && Get(control.parent).currentPage != control.page) return false;
  }
  return true;
}

// Example: place {150, 100, 200, 30} in a parent 302 wide, scrolled 40 with content taller than
// it, gives top 60 and width min(200, 302 - 10 - 150) = 142, never below 0.
Rect Widgets::ShownPlace(ControlId id) const {
  Rect place = Get(id).place;
  if (Get(id).parent == kNoControl) return place;
  const Control& parent = Get(Get(id).parent);
  place.top -= parent.scrollTop;
  if (parent.Scrolls()) {
    place.width = std::max(0, std::min(place.width, parent.place.width - kPageScrollBarWidth - place.left));
  }
  return place;
}

void Widgets::Notify(ControlId id, Property property, int detail) {
  // Without a backend, changes stay only in the tree.
  if (backend_ != nullptr) backend_->Changed(id, property, detail);
}

void Widgets::SetPlace(ControlId id, const Rect& place) {
  // Most setters skip Notify when the value is unchanged. SetColors, SetButtonColors, SetItems,
  // SetPicture, SetPeriod, SetBackgroundFile, ShowBalloon, SetRows and AppendRow notify every
  // time.
  if (At(id).place == place) return;
  At(id).place = place;
  Notify(id, Property::kPlace);
}

void Widgets::SetScroll(ControlId panel, int contentHeight, int top) {
  Control& control = At(panel);
  if (control.contentHeight == contentHeight && control.scrollTop == top) return;
  control.contentHeight = contentHeight;
  control.scrollTop = top;
  Notify(panel, Property::kScroll);
}

void Widgets::SetVisible(ControlId id, bool visible) {
  if (At(id).visible == visible) return;
  At(id).visible = visible;
  Notify(id, Property::kVisible);
}

void Widgets::SetEnabled(ControlId id, bool enabled) {
  if (At(id).enabled == enabled) return;
  At(id).enabled = enabled;
  Notify(id, Property::kEnabled);
}

void Widgets::SetMasked(ControlId id, bool masked) {
  if (At(id).masked == masked) return;
  At(id).masked = masked;
  Notify(id, Property::kMasked);
}

void Widgets::SetCaption(ControlId id, std::string_view caption) {
  if (At(id).caption == caption) return;
  At(id).caption = GbText(caption);
  Notify(id, Property::kCaption);
  // The text-changed handler runs before SetCaption returns, so code that sets an edit's caption
  // also runs its handler; labels and buttons raise nothing.
  const ControlKind kind = At(id).kind;
  if (kind == ControlKind::kEdit || kind == ControlKind::kMultiLineEdit ||
      kind == ControlKind::kCombo) {
    Raise({EventKind::kTextChanged, id});
  }
}

void Widgets::UserEditedText(ControlId id, std::string_view text) {
  // The backend already shows the user's text, so only the tree and the handlers learn of it.
  At(id).caption = GbText(text);
  Raise({EventKind::kTextChanged, id});
}

void Widgets::UserClickedBox(ControlId id, bool checked) {
  At(id).checked = checked;
  Raise({EventKind::kClicked, id});
}

void Widgets::UserSelectedItem(ControlId id, int selection) {
  At(id).selection = selection;
  // The event's value carries the new selection for the handler.
  Raise({EventKind::kSelected, id, 0, 0, selection});
}

void Widgets::SetTooltip(ControlId id, std::string_view tooltip) {
  if (At(id).tooltip == tooltip) return;
  At(id).tooltip = GbText(tooltip);
  Notify(id, Property::kTooltip);
}

void Widgets::SetChecked(ControlId id, bool checked) {
  if (At(id).checked == checked) return;
  At(id).checked = checked;
  Notify(id, Property::kChecked);
}

void Widgets::SetColors(ControlId id, Color fill, Color text, Color border) {
  Control& control = At(id);
  control.fill = fill;
  control.text = text;
  control.border = border;
  Notify(id, Property::kColors);
}

void Widgets::SetButtonColors(ControlId id, const ButtonColors& colors) {
  At(id).button = colors;
  Notify(id, Property::kColors);
}

void Widgets::SetPage(ControlId id, int page) {
  if (At(id).currentPage == page) return;
  At(id).currentPage = page;
  Notify(id, Property::kPage);
}

void Widgets::SetItems(ControlId id, std::vector<GbText> items) {
  At(id).items = std::move(items);
  Notify(id, Property::kItems);
}

void Widgets::SetSelection(ControlId id, int selection) {
  if (At(id).selection == selection) return;
  At(id).selection = selection;
  Notify(id, Property::kSelection);
}

void Widgets::SetPicture(ControlId id, std::string bytes) {
  At(id).picture = std::move(bytes);
  Notify(id, Property::kPicture);
}

void Widgets::SetAnimating(ControlId id, bool animating) {
  if (At(id).animating == animating) return;
  At(id).animating = animating;
  Notify(id, Property::kAnimating);
}

void Widgets::SetPeriod(ControlId id, int periodMs) {
  // Setting a period restarts the timer's phase even when it is unchanged.
  At(id).period = periodMs < 0 ? 0 : periodMs;
  Notify(id, Property::kPeriod);
}

void Widgets::SetBackgroundFile(ControlId id, std::string_view path) {
  At(id).backgroundFile = GbText(path);
  Notify(id, Property::kBackgroundFile);
}

void Widgets::ShowBalloon(ControlId id, int x, int y, bool opensLeft, std::string_view text) {
  Control& balloon = At(id);
  balloon.place.left = x;
  balloon.place.top = y;
  balloon.opensLeft = opensLeft;
  balloon.caption = GbText(text);
  balloon.visible = !text.empty();
  Notify(id, Property::kBalloon);
}

void Widgets::SetRows(ControlId id, std::vector<ListRow> rows) {
  Control& list = At(id);
  list.rows = std::move(rows);
  // Example: selection 5, then 3 new rows, gives selection -1; selection 1 would be kept as it
  // stands.
  if (list.selection >= static_cast<int>(list.rows.size())) list.selection = -1;
  Notify(id, Property::kRows);
}

void Widgets::AppendRow(ControlId id, ListRow row) {
  At(id).rows.push_back(std::move(row));
  Notify(id, Property::kRows);
}

// An out-of-range row is ignored; the notice names the one row changed in its detail.
void Widgets::SetRow(ControlId id, int row, ListRow value) {
  Control& list = At(id);
  if (row < 0 || row >= static_cast<int>(list.rows.size())) return;
  list.rows[row] = std::move(value);
  Notify(id, Property::kRowChanged, row);
}

void Widgets::DeleteRow(ControlId id, int row) {
  Control& list = At(id);
  if (row < 0 || row >= static_cast<int>(list.rows.size())) return;
  list.rows.erase(list.rows.begin() + row);
  // Deleting does not shift the selection. With 3 rows and selection 2, deleting row 0 leaves 2
  // rows, and 2 >= 2 resets it to -1.
  if (list.selection >= static_cast<int>(list.rows.size())) list.selection = -1;
  Notify(id, Property::kRows);
}

int Widgets::HitTestRow(ControlId list, int x, int y) const {
  // With no backend attached no row can be hit, so the answer is -1.
  return backend_ != nullptr ? backend_->HitTestRow(list, x, y) : -1;
}

void Widgets::SetFocus(ControlId id) {
  focus_ = id;
  Notify(id, Property::kFocus);
}

void Widgets::SetTrayMenu(std::vector<MenuItem> menu) {
  tray_.menu = std::move(menu);
  // Tray notices carry kNoControl, as the tray belongs to no control.
  Notify(kNoControl, Property::kTray);
}

void Widgets::ShowTrayIcon(std::string_view tooltip) {
  tray_.shown = true;
  tray_.tooltip = GbText(tooltip);
  Notify(kNoControl, Property::kTray);
}

void Widgets::RemoveTrayIcon() {
  // Removing a tray icon that is not shown is a no-op, while ShowTrayIcon notifies every time.
  if (!tray_.shown) return;
  tray_.shown = false;
  Notify(kNoControl, Property::kTray);
}

void Widgets::SetMenuChecked(int index, bool checked) {
  // An index outside the menu is ignored.
  if (index < 0 || index >= static_cast<int>(tray_.menu.size())) return;
  tray_.menu[index].checked = checked;
  Notify(kNoControl, Property::kTray);
}

void Widgets::On(ControlId id, EventKind kind, std::function<void(const Event&)> handler) {
  // Registering again for the same control and kind replaces the earlier handler.
  handlers_[{id, kind}] = std::move(handler);
}

void Widgets::Raise(const Event& event) {
  // Focus is updated before the handler runs, so Focus() inside the handler already names the new
  // control, even when no handler exists.
  if (event.kind == EventKind::kGotFocus) focus_ = event.control;
  // Lost focus clears only if it still names that control, so a got-focus for the next control
  // that arrives first is not undone.
  if (event.kind == EventKind::kLostFocus && focus_ == event.control) focus_ = kNoControl;
  auto found = handlers_.find({event.control, event.kind});
  if (found == handlers_.end()) return;
  // Any exception from a handler ends the handler only; Raise returns normally after counting and
  // logging it.
  try {
    found->second(event);
  } catch (...) {
    // No failure leaves an event handler: the action simply ends, leaving a trace.
    ++handlerFailures_;
    LogCurrentFailure("event handler");
  }
}

}  // namespace quillo
