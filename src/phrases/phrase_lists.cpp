#include "phrases/phrase_lists.h"

#include "core/application.h"
#include "delivery/deliver_entry.h"
#include "phrases/group_lists.h"
#include "phrases/row_actions.h"

namespace quillo {
namespace {

constexpr int kBalloonRowMiddle = 14;

ControlId Balloon(const Application& app) { return app.Control("气球提示框_文本提示"); }

void HideBalloon(Application& app) { app.widgets.ShowBalloon(Balloon(app), 0, 0, false, ""); }

void OnHover(Application& app, int number, int x, int y) {
  Widgets& widgets = app.widgets;
  // A running batch send of this group hides its button; the rows it selects stay selected.
  if (number == app.batchGroup && !widgets.Get(app.Control("超级按钮_妙语连珠")).visible) return;
  const ControlId list = app.currentGroup.list;
  if (list == kNoControl) return;
  const int row = widgets.HitTestRow(list, x, y);
  if (row == widgets.Get(list).selection) return;
  widgets.SetSelection(list, row);
  HideRowActions(app);
  if (row < 0) {
    HideBalloon(app);
    return;
  }
  const std::optional<int> bottom = RowBottomBelow(y);
  if (!bottom) return;

  const WindowPlace window = app.desktop.OwnWindowPlace();
  const int top = *bottom + window.top + widgets.Get("选择夹1").place.top - kBalloonRowMiddle;
  const bool roomRight =
      app.desktop.Screen().width - window.left - window.width >= kBalloonRoomRight;
  const int left = roomRight ? window.left + window.width : window.left;
  widgets.ShowBalloon(Balloon(app), left, top, !roomRight,
                      HoverText(app, app.currentGroup.number, row));
}

// The row action bar lies over the list: moving onto it to choose an action is no leaving.
bool IsRowActionBar(const Application& app, ControlId control) {
  const ControlId bar = app.Control("外形框_右键");
  for (; control != kNoControl; control = app.widgets.Get(control).parent) {
    if (control == bar) return app.widgets.Get(bar).visible;
  }
  return false;
}

void OnLeave(Application& app, ControlId list, ControlId onto) {
  if (IsRowActionBar(app, onto)) {
    HideBalloon(app);
    return;
  }
  app.widgets.SetSelection(list, -1);
  HideRowActions(app);
  HideBalloon(app);
}

}  // namespace

std::optional<int> RowBottomBelow(int y) {
  for (int k = 1; k <= kLocatedRows; ++k) {
    if (kRowHeight * k > y) return kRowHeight * k;
  }
  return std::nullopt;
}

GbText HoverText(const Application& app, int number, int row) {
  const std::vector<ListRow>& rows = app.widgets.Get(app.groups[number - 1].list).rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return GbText();
  const ListRow& shown = rows[row];
  GbText text;
  if (number == 1 && row < kHotkeyCount && app.hotkeyIds[row] != 0) {
    text += "<font color=yellow>快捷键：F" + std::to_string(row + 1) + "\r\n\r\n<font color=white>";
  }
  if (shown.image == kInvalidEntryImage) text += "<font color=red>文件不存在\r\n\r\n<font color=white>";
  return text + shown.displayText;
}

void WirePhraseLists(Application& app) {
  Widgets& widgets = app.widgets;
  for (int number = 1; number <= kGroupCount; ++number) {
    const ControlId list = app.Group(number).list;
    widgets.On(list, EventKind::kMouseMove, [&app, number](const Event& event) {
      OnHover(app, number, event.x, event.y);
    });
    widgets.On(list, EventKind::kMouseLeave,
               [&app, list](const Event& event) { OnLeave(app, list, event.value); });
    widgets.On(list, EventKind::kMouseEnter, [&app](const Event&) { app.desktop.KeepOwnWindowOnTop(); });
    // The group of the clicked list, which need not be the current group.
    widgets.On(list, EventKind::kClicked, [&app, number](const Event&) {
      const PhraseGroup& group = app.Group(number);
      DeliverEntry(app, group.list, group.storePath);
    });
    widgets.On(list, EventKind::kButtonDown, [&app](const Event& event) {
      if (event.value == 2) ShowRowActions(app, event.x, event.y);
    });
  }
}

}  // namespace quillo
