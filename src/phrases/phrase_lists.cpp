#include "phrases/phrase_lists.h"

#include "phrases/display_text.h"
#include "phrases/group_store.h"
#include "phrases/phrase_library.h"
#include "phrases/row_actions.h"

namespace quillo {
namespace {

constexpr int kBalloonRowMiddle = 14;

ControlId Balloon(const PhraseLibrary& phrases) { return phrases.Control("气球提示框_文本提示"); }

void HideBalloon(PhraseLibrary& phrases) { phrases.widgets.ShowBalloon(Balloon(phrases), 0, 0, false, ""); }

void OnHover(PhraseLibrary& phrases, int number, int x, int y) {
  Widgets& widgets = phrases.widgets;
  // The rows a running batch of this group selects stay selected.
  if (phrases.Group(number).selectionHeld) return;
  const ControlId list = phrases.currentGroup.list;
  if (list == kNoControl) return;
  const int row = widgets.HitTestRow(list, x, y);
  if (row == widgets.Get(list).selection) return;
  widgets.SetSelection(list, row);
  HideRowActions(phrases);
  if (row < 0) {
    HideBalloon(phrases);
    return;
  }
  const std::optional<int> bottom = RowBottomBelow(y);
  if (!bottom) return;

  const WindowPlace window = phrases.desktop.OwnWindowPlace();
  const int top = *bottom + window.top + widgets.Get("选择夹1").place.top - kBalloonRowMiddle;
  const bool roomRight =
      phrases.desktop.Screen().width - window.left - window.width >= kBalloonRoomRight;
  const int left = roomRight ? window.left + window.width : window.left;
  widgets.ShowBalloon(Balloon(phrases), left, top, !roomRight,
                      HoverText(phrases, phrases.currentGroup.number, row));
}

// The row action bar lies over the list: moving onto it to choose an action is no leaving.
bool IsRowActionBar(const PhraseLibrary& phrases, ControlId control) {
  const ControlId bar = phrases.Control("外形框_右键");
  for (; control != kNoControl; control = phrases.widgets.Get(control).parent) {
    if (control == bar) return phrases.widgets.Get(bar).visible;
  }
  return false;
}

void OnLeave(PhraseLibrary& phrases, ControlId list, ControlId onto) {
  if (IsRowActionBar(phrases, onto)) {
    HideBalloon(phrases);
    return;
  }
  phrases.widgets.SetSelection(list, -1);
  HideRowActions(phrases);
  HideBalloon(phrases);
}

}  // namespace

std::optional<int> RowBottomBelow(int y) {
  for (int k = 1; k <= kLocatedRows; ++k) {
    if (kRowHeight * k > y) return kRowHeight * k;
  }
  return std::nullopt;
}

GbText HoverText(const PhraseLibrary& phrases, int number, int row) {
  if (row < 0) return GbText();
  std::optional<RecordStore> store =
      RecordStore::Open(phrases.Group(number).storePath, true, phrases.StorePassword());
  if (!store) return GbText();
  const std::optional<PhraseEntry> entry = ReadPhraseEntry(*store, row + 1);
  if (!entry) return GbText();
  GbText text;
  if (number == 1 && phrases.rowHasHotkey(row)) {
    text += "<font color=yellow>快捷键：F" + std::to_string(row + 1) + "\r\n\r\n<font color=white>";
  }
  if (entry->invalid == 1) text += "<font color=red>文件不存在\r\n\r\n<font color=white>";
  return text + DisplayTextOfEntry(entry->kind, entry->content);
}

void WirePhraseLists(PhraseLibrary& phrases) {
  Widgets& widgets = phrases.widgets;
  for (int number = 1; number <= kGroupCount; ++number) {
    const ControlId list = phrases.Group(number).list;
    widgets.On(list, EventKind::kMouseMove, [&phrases, number](const Event& event) {
      OnHover(phrases, number, event.x, event.y);
    });
    widgets.On(list, EventKind::kMouseLeave,
               [&phrases, list](const Event& event) { OnLeave(phrases, list, event.value); });
    widgets.On(list, EventKind::kMouseEnter, [&phrases](const Event&) { phrases.desktop.KeepOwnWindowOnTop(); });
    widgets.On(list, EventKind::kButtonDown, [&phrases](const Event& event) {
      if (event.value == 2) ShowRowActions(phrases, event.x, event.y);
    });
  }
}

}  // namespace quillo
