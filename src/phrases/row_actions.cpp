#include "phrases/row_actions.h"

#include <algorithm>
#include <utility>

#include "phrases/editor_fields.h"
#include "phrases/entry_editor.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"
#include "phrases/phrase_library.h"
#include "phrases/phrase_lists.h"

namespace quillo {
namespace {

constexpr int kFirstButtonLeft = 2;
constexpr int kButtonStep = 24;
// The modify and delete buttons and a 2-pixel margin.
constexpr int kBarTail = 49;
// Buttons not offered wait here, beyond the bar's width, clipped away.
constexpr int kParkedButtonLeft = 150;
constexpr int kBarBelowRowBottom = 36;
constexpr int kBarLeftOfPointer = 8;
constexpr int kBarRightMargin = 36;
// Column 0 of the lists, which the bar must end inside.
constexpr int kCommentColumnWidth = 340;

constexpr const char* kButtons[] = {"超级按钮_贴入", "超级按钮_上", "超级按钮_下", "超级按钮_改",
                                    "超级按钮_删"};

void SetLeft(Widgets& widgets, ControlId id, int left) {
  Rect place = widgets.Get(id).place;
  place.left = left;
  widgets.SetPlace(id, place);
}

int SelectedRow(const PhraseLibrary& phrases) {
  const ControlId list = phrases.currentGroup.list;
  if (list == kNoControl) return -1;
  const Control& control = phrases.widgets.Get(list);
  return control.selection < static_cast<int>(control.rows.size()) ? control.selection : -1;
}

int RowCount(const PhraseLibrary& phrases) {
  return static_cast<int>(phrases.widgets.Get(phrases.currentGroup.list).rows.size());
}

// Rows `upper` and upper + 1 of the list and records upper + 1 and upper + 2 of the store
// exchange all four fields. The list changes even when the store does not open.
void SwapWithNext(PhraseLibrary& phrases, int upper) {
  Widgets& widgets = phrases.widgets;
  const ControlId list = phrases.currentGroup.list;
  ListRow first = widgets.Get(list).rows[upper];
  ListRow second = widgets.Get(list).rows[upper + 1];
  widgets.SetRow(list, upper, std::move(second));
  widgets.SetRow(list, upper + 1, std::move(first));

  GroupStore store(phrases, false);
  if (store) store->Exchange(upper + 1, upper + 2);
}

// The editor shows the entry now stored under its serial number when it showed one of the two.
void RefreshEditorAfterSwap(PhraseLibrary& phrases, int upper) {
  const int serial = SelectedSerialIndex(phrases);
  if (serial == upper || serial == upper + 1) LoadEditorEntry(phrases);
}

void MoveUp(PhraseLibrary& phrases) {
  HideRowActions(phrases);
  const int row = SelectedRow(phrases);
  if (row < 1) return;
  SwapWithNext(phrases, row - 1);
  phrases.desktop.ProcessPendingEvents();
  RefreshEditorAfterSwap(phrases, row - 1);
}

void MoveDown(PhraseLibrary& phrases) {
  HideRowActions(phrases);
  const int row = SelectedRow(phrases);
  if (row < 0 || row + 1 >= RowCount(phrases)) return;
  SwapWithNext(phrases, row);
  phrases.desktop.ProcessPendingEvents();
  RefreshEditorAfterSwap(phrases, row);
}

void Modify(PhraseLibrary& phrases) {
  phrases.activation.MakeActivatable();
  HideRowActions(phrases);
  const int row = SelectedRow(phrases);
  if (row < 0) return;
  FillSerialNumbers(phrases, phrases.currentGroup.entryCount);
  phrases.widgets.SetSelection(phrases.Control("组合框_序号"), row);
  LoadEditorEntry(phrases);
  phrases.desktop.ProcessPendingEvents();
  ShowEditorPage(phrases);
}

void Delete(PhraseLibrary& phrases) {
  HideRowActions(phrases);
  const int row = SelectedRow(phrases);
  if (row < 0) return;
  phrases.widgets.DeleteRow(phrases.currentGroup.list, row);
  {
    GroupStore store(phrases, false);
    if (store) {
      if (store->GoTo(row + 1) && store->MarkDeleted()) store->Purge();
      phrases.SetCurrentEntryCount(store->RecordCount());
    }
  }
  phrases.desktop.ProcessPendingEvents();
  // The hidden editor is reset; every way of opening it refills its serial numbers.
  FillSerialNumbers(phrases, 0);
  SelectKind(phrases, kTextReply);
  ClearEditor(phrases);
  phrases.desktop.ProcessPendingEvents();
}

}  // namespace

void ShowRowActions(PhraseLibrary& phrases, int x, int y) {
  const int row = SelectedRow(phrases);
  if (row < 0) return;
  Widgets& widgets = phrases.widgets;
  for (const char* button : kButtons) SetLeft(widgets, phrases.Control(button), kParkedButtonLeft);

  std::optional<PhraseEntry> entry;
  if (GroupStore store(phrases, true); store) entry = store.ReadEntry(row + 1);
  const bool pastes = entry && entry->invalid != 1 && (entry->kind == kTextReply || entry->kind == kSendFile);
  int left = kFirstButtonLeft;
  auto offer = [&](const char* button) {
    SetLeft(widgets, phrases.Control(button), left);
    left += kButtonStep;
  };
  if (pastes) offer("超级按钮_贴入");
  if (row != 0) offer("超级按钮_上");
  if (row != RowCount(phrases) - 1) offer("超级按钮_下");
  SetLeft(widgets, phrases.Control("超级按钮_改"), left);
  SetLeft(widgets, phrases.Control("超级按钮_删"), left + kButtonStep);

  const ControlId bar = phrases.Control("外形框_右键");
  Rect place = widgets.Get(bar).place;
  place.width = left + kBarTail;
  if (const std::optional<int> bottom = RowBottomBelow(y)) {
    place.top = *bottom + kBarBelowRowBottom;
    place.left = std::min(x - kBarLeftOfPointer, kCommentColumnWidth - place.width - kBarRightMargin);
  }
  widgets.SetPlace(bar, place);
  widgets.SetVisible(bar, true);
}

void HideRowActions(PhraseLibrary& phrases) { phrases.widgets.SetVisible(phrases.Control("外形框_右键"), false); }

void WireRowActions(PhraseLibrary& phrases) {
  // "<" pastes without sending: it is wired where deliveries are.
  Bind(phrases, "超级按钮_上", EventKind::kClicked, MoveUp);
  Bind(phrases, "超级按钮_下", EventKind::kClicked, MoveDown);
  Bind(phrases, "超级按钮_改", EventKind::kClicked, Modify);
  Bind(phrases, "超级按钮_删", EventKind::kClicked, Delete);
}

}  // namespace quillo
