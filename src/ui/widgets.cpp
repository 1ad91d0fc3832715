#include "ui/widgets.h"

#include <utility>

namespace quillo {

ControlId Widgets::Add(Control control) {
  const ControlId id = static_cast<ControlId>(controls_.size());
  if (control.parent != kNoControl) controls_[control.parent].children.push_back(id);
  byName_[control.name] = id;
  controls_.push_back(std::move(control));
  return id;
}

ControlId Widgets::Find(std::string_view name) const {
  auto found = byName_.find(GbText(name));
  return found == byName_.end() ? kNoControl : found->second;
}

ControlId Widgets::FindByTag(int tag) const {
  for (ControlId id = 0; id < Count(); ++id) {
    if (controls_[id].tag == tag) return id;
  }
  return kNoControl;
}

bool Widgets::IsShown(ControlId id) const {
  for (ControlId at = id; at != kNoControl; at = controls_[at].parent) {
    const Control& control = controls_[at];
    if (!control.visible) return false;
    if (control.page >= 0 && controls_[control.parent].currentPage != control.page) return false;
  }
  return true;
}

void Widgets::Notify(ControlId id, Property property, int detail) {
  if (backend_ != nullptr) backend_->Changed(id, property, detail);
}

void Widgets::SetPlace(ControlId id, const Rect& place) {
  if (controls_[id].place == place) return;
  controls_[id].place = place;
  Notify(id, Property::kPlace);
}

void Widgets::SetVisible(ControlId id, bool visible) {
  if (controls_[id].visible == visible) return;
  controls_[id].visible = visible;
  Notify(id, Property::kVisible);
}

void Widgets::SetEnabled(ControlId id, bool enabled) {
  if (controls_[id].enabled == enabled) return;
  controls_[id].enabled = enabled;
  Notify(id, Property::kEnabled);
}

void Widgets::SetCaption(ControlId id, std::string_view caption) {
  if (controls_[id].caption == caption) return;
  controls_[id].caption = GbText(caption);
  Notify(id, Property::kCaption);
  const ControlKind kind = controls_[id].kind;
  if (kind == ControlKind::kEdit || kind == ControlKind::kMultiLineEdit ||
      kind == ControlKind::kCombo) {
    Raise({EventKind::kTextChanged, id});
  }
}

void Widgets::UserEditedText(ControlId id, std::string_view text) {
  controls_[id].caption = GbText(text);
  Raise({EventKind::kTextChanged, id});
}

void Widgets::UserClickedBox(ControlId id, bool checked) {
  controls_[id].checked = checked;
  Raise({EventKind::kClicked, id});
}

void Widgets::UserSelectedItem(ControlId id, int selection) {
  controls_[id].selection = selection;
  Raise({EventKind::kSelected, id, 0, 0, selection});
}

void Widgets::SetChecked(ControlId id, bool checked) {
  if (controls_[id].checked == checked) return;
  controls_[id].checked = checked;
  Notify(id, Property::kChecked);
}

void Widgets::SetColors(ControlId id, Color fill, Color text, Color border) {
  Control& control = controls_[id];
  control.fill = fill;
  control.text = text;
  control.border = border;
  Notify(id, Property::kColors);
}

void Widgets::SetButtonColors(ControlId id, const ButtonColors& colors) {
  controls_[id].button = colors;
  Notify(id, Property::kColors);
}

void Widgets::SetPage(ControlId id, int page) {
  if (controls_[id].currentPage == page) return;
  controls_[id].currentPage = page;
  Notify(id, Property::kPage);
}

void Widgets::SetItems(ControlId id, std::vector<GbText> items) {
  controls_[id].items = std::move(items);
  Notify(id, Property::kItems);
}

void Widgets::SetSelection(ControlId id, int selection) {
  if (controls_[id].selection == selection) return;
  controls_[id].selection = selection;
  Notify(id, Property::kSelection);
}

void Widgets::SetPicture(ControlId id, std::string bytes) {
  controls_[id].picture = std::move(bytes);
  Notify(id, Property::kPicture);
}

void Widgets::SetAnimating(ControlId id, bool animating) {
  if (controls_[id].animating == animating) return;
  controls_[id].animating = animating;
  Notify(id, Property::kAnimating);
}

void Widgets::SetPeriod(ControlId id, int periodMs) {
  // Setting a period restarts the timer's phase even when it is unchanged.
  controls_[id].period = periodMs < 0 ? 0 : periodMs;
  Notify(id, Property::kPeriod);
}

void Widgets::SetBackgroundFile(ControlId id, std::string_view path) {
  controls_[id].backgroundFile = GbText(path);
  Notify(id, Property::kBackgroundFile);
}

void Widgets::ShowBalloon(ControlId id, int x, int y, bool opensLeft, std::string_view text) {
  Control& balloon = controls_[id];
  balloon.place.left = x;
  balloon.place.top = y;
  balloon.opensLeft = opensLeft;
  balloon.caption = GbText(text);
  balloon.visible = !text.empty();
  Notify(id, Property::kBalloon);
}

void Widgets::SetRows(ControlId id, std::vector<ListRow> rows) {
  Control& list = controls_[id];
  list.rows = std::move(rows);
  if (list.selection >= static_cast<int>(list.rows.size())) list.selection = -1;
  Notify(id, Property::kRows);
}

void Widgets::AppendRow(ControlId id, ListRow row) {
  controls_[id].rows.push_back(std::move(row));
  Notify(id, Property::kRows);
}

void Widgets::SetRow(ControlId id, int row, ListRow value) {
  Control& list = controls_[id];
  if (row < 0 || row >= static_cast<int>(list.rows.size())) return;
  list.rows[row] = std::move(value);
  Notify(id, Property::kRowChanged, row);
}

void Widgets::DeleteRow(ControlId id, int row) {
  Control& list = controls_[id];
  if (row < 0 || row >= static_cast<int>(list.rows.size())) return;
  list.rows.erase(list.rows.begin() + row);
  if (list.selection >= static_cast<int>(list.rows.size())) list.selection = -1;
  Notify(id, Property::kRows);
}

int Widgets::HitTestRow(ControlId list, int x, int y) const {
  return backend_ != nullptr ? backend_->HitTestRow(list, x, y) : -1;
}

void Widgets::SetFocus(ControlId id) {
  focus_ = id;
  Notify(id, Property::kFocus);
}

void Widgets::SetTrayMenu(std::vector<MenuItem> menu) {
  tray_.menu = std::move(menu);
  Notify(kNoControl, Property::kTray);
}

void Widgets::ShowTrayIcon(std::string_view tooltip) {
  tray_.shown = true;
  tray_.tooltip = GbText(tooltip);
  Notify(kNoControl, Property::kTray);
}

void Widgets::RemoveTrayIcon() {
  if (!tray_.shown) return;
  tray_.shown = false;
  Notify(kNoControl, Property::kTray);
}

void Widgets::SetMenuChecked(int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(tray_.menu.size())) return;
  tray_.menu[index].checked = checked;
  Notify(kNoControl, Property::kTray);
}

void Widgets::On(ControlId id, EventKind kind, std::function<void(const Event&)> handler) {
  handlers_[{id, kind}] = std::move(handler);
}

void Widgets::Raise(const Event& event) {
  if (event.kind == EventKind::kGotFocus) focus_ = event.control;
  if (event.kind == EventKind::kLostFocus && focus_ == event.control) focus_ = kNoControl;
  auto found = handlers_.find({event.control, event.kind});
  if (found == handlers_.end()) return;
  try {
    found->second(event);
  } catch (...) {
    // No failure leaves an event handler: the action simply ends.
  }
}

}  // namespace quillo
