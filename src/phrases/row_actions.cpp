
#include <algorithm>
#include <utility>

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

}  // namespace

int PhraseLibrary::SelectedRow() const {
  const ControlId list = Current().list;
  if (list == kNoControl) return -1;
  const Control& control = services_.widgets.Get(list);
  return control.selection < static_cast<int>(control.rows.size()) ? control.selection : -1;
}

int PhraseLibrary::RowCount() const {
  return static_cast<int>(services_.widgets.Get(Current().list).rows.size());
}

// Rows `upper` and upper + 1 of the list and records upper + 1 and upper + 2 of the store
// exchange all four fields. The list changes even when the store does not open.
void PhraseLibrary::SwapWithNext(int upper) {
  Widgets& widgets = services_.widgets;
  const ControlId list = Current().list;
  ListRow first = widgets.Get(list).rows[upper];
  ListRow second = widgets.Get(list).rows[upper + 1];
  widgets.SetRow(list, upper, std::move(second));
  widgets.SetRow(list, upper + 1, std::move(first));

  GroupStore store = OpenCurrentStore(false);
  if (store && store->Exchange(upper + 1, upper + 2)) onEntriesChanged(currentNumber_);
}

// The editor shows the entry now stored under its serial number when it showed one of the two.
void PhraseLibrary::RefreshEditorAfterSwap(int upper) {
  const int serial = SelectedSerialIndex();
  if (serial == upper || serial == upper + 1) LoadEditorEntry(serial);
}

void PhraseLibrary::MoveUp() {
  HideRowActions();
  if (RefuseChangeWhileFollowing()) return;
  const int row = SelectedRow();
  if (row < 1) return;
  SwapWithNext(row - 1);
  services_.loop.ProcessPendingEvents();
  RefreshEditorAfterSwap(row - 1);
}

void PhraseLibrary::MoveDown() {
  HideRowActions();
  if (RefuseChangeWhileFollowing()) return;
  const int row = SelectedRow();
  if (row < 0 || row + 1 >= RowCount()) return;
  SwapWithNext(row);
  services_.loop.ProcessPendingEvents();
  RefreshEditorAfterSwap(row);
}

void PhraseLibrary::Modify() {
  HideRowActions();
  if (RefuseChangeWhileFollowing()) return;
  services_.activation.MakeActivatable();
  const int row = SelectedRow();
  if (row < 0) return;
  FillSerialNumbers(Current().entryCount);
  ShowSerial(row);
  LoadEditorEntry(row);
  services_.loop.ProcessPendingEvents();
  ShowEditorPage();
}

void PhraseLibrary::Delete() {
  HideRowActions();
  if (RefuseChangeWhileFollowing()) return;
  const int row = SelectedRow();
  if (row < 0) return;
  services_.widgets.DeleteRow(Current().list, row);
  {
    GroupStore store = OpenCurrentStore(false);
    if (store) {
      if (store->GoTo(row + 1) && store->MarkDeleted()) store->Purge();
      SetCurrentEntryCount(store->RecordCount());
    }
  }
  onEntriesChanged(currentNumber_);
  services_.loop.ProcessPendingEvents();
  // The hidden editor is reset; every way of opening it refills its serial numbers.
  FillSerialNumbers(0);
  SelectKind(kTextReply);
  ClearEditor();
  services_.loop.ProcessPendingEvents();
}

void PhraseLibrary::ShowRowActions(int x, int y) {
  const int row = SelectedRow();
  if (row < 0) return;
  Widgets& widgets = services_.widgets;
  for (const char* button : kButtons) SetLeft(widgets, services_.Control(button), kParkedButtonLeft);

  std::optional<PhraseEntry> entry;
  if (GroupStore store = OpenCurrentStore(true); store) entry = store.ReadEntry(row + 1);
  const bool pastes = entry && entry->invalid != 1 && (entry->kind == kTextReply || entry->kind == kSendFile);
  int left = kFirstButtonLeft;
  auto offer = [&](const char* button) {
    SetLeft(widgets, services_.Control(button), left);
    left += kButtonStep;
  };
  if (pastes) offer("超级按钮_贴入");
  if (row != 0) offer("超级按钮_上");
  if (row != RowCount() - 1) offer("超级按钮_下");
  SetLeft(widgets, services_.Control("超级按钮_改"), left);
  SetLeft(widgets, services_.Control("超级按钮_删"), left + kButtonStep);

  const ControlId bar = services_.Control("外形框_右键");
  Rect place = widgets.Get(bar).place;
  place.width = left + kBarTail;
  if (const std::optional<int> bottom = RowBottomBelow(y)) {
    place.top = *bottom + kBarBelowRowBottom;
    place.left = std::min(x - kBarLeftOfPointer, kCommentColumnWidth - place.width - kBarRightMargin);
  }
  widgets.SetPlace(bar, place);
  widgets.SetVisible(bar, true);
}

void PhraseLibrary::HideRowActions() { services_.widgets.SetVisible(services_.Control("外形框_右键"), false); }

void PhraseLibrary::WireRowActions() {
  // "<" pastes without sending: it is wired where deliveries are.
  On("超级按钮_上", EventKind::kClicked, &PhraseLibrary::MoveUp);
  On("超级按钮_下", EventKind::kClicked, &PhraseLibrary::MoveDown);
  On("超级按钮_改", EventKind::kClicked, &PhraseLibrary::Modify);
  On("超级按钮_删", EventKind::kClicked, &PhraseLibrary::Delete);
}

}  // namespace quillo
