#include "phrases/row_actions.h"

#include <algorithm>
#include <utility>

#include "core/activation.h"
#include "core/application.h"
#include "delivery/deliver_entry.h"
#include "phrases/editor_fields.h"
#include "phrases/entry_editor.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"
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

int SelectedRow(const Application& app) {
  const ControlId list = app.currentGroup.list;
  if (list == kNoControl) return -1;
  const Control& control = app.widgets.Get(list);
  return control.selection < static_cast<int>(control.rows.size()) ? control.selection : -1;
}

int RowCount(const Application& app) {
  return static_cast<int>(app.widgets.Get(app.currentGroup.list).rows.size());
}

// Rows `upper` and upper + 1 of the list and records upper + 1 and upper + 2 of the store
// exchange all four fields. The list changes even when the store does not open.
void SwapWithNext(Application& app, int upper) {
  Widgets& widgets = app.widgets;
  const ControlId list = app.currentGroup.list;
  ListRow first = widgets.Get(list).rows[upper];
  ListRow second = widgets.Get(list).rows[upper + 1];
  widgets.SetRow(list, upper, std::move(second));
  widgets.SetRow(list, upper + 1, std::move(first));

  GroupStore store(app, false);
  if (store) store->Exchange(upper + 1, upper + 2);
}

// The editor shows the entry now stored under its serial number when it showed one of the two.
void RefreshEditorAfterSwap(Application& app, int upper) {
  const int serial = SelectedSerialIndex(app);
  if (serial == upper || serial == upper + 1) LoadEditorEntry(app);
}

void MoveUp(Application& app) {
  HideRowActions(app);
  const int row = SelectedRow(app);
  if (row < 1) return;
  SwapWithNext(app, row - 1);
  app.desktop.ProcessPendingEvents();
  RefreshEditorAfterSwap(app, row - 1);
}

void MoveDown(Application& app) {
  HideRowActions(app);
  const int row = SelectedRow(app);
  if (row < 0 || row + 1 >= RowCount(app)) return;
  SwapWithNext(app, row);
  app.desktop.ProcessPendingEvents();
  RefreshEditorAfterSwap(app, row);
}

void Modify(Application& app) {
  MakeActivatable(app.desktop, app.semiTransparent);
  HideRowActions(app);
  const int row = SelectedRow(app);
  if (row < 0) return;
  FillSerialNumbers(app, app.currentGroup.entryCount);
  app.widgets.SetSelection(app.Control("组合框_序号"), row);
  LoadEditorEntry(app);
  app.desktop.ProcessPendingEvents();
  ShowEditorPage(app);
}

void Delete(Application& app) {
  HideRowActions(app);
  const int row = SelectedRow(app);
  if (row < 0) return;
  app.widgets.DeleteRow(app.currentGroup.list, row);
  {
    GroupStore store(app, false);
    if (store) {
      if (store->GoTo(row + 1) && store->MarkDeleted()) store->Purge();
      SetCurrentEntryCount(app, store->RecordCount());
    }
  }
  app.desktop.ProcessPendingEvents();
  // The hidden editor is reset; every way of opening it refills its serial numbers.
  FillSerialNumbers(app, 0);
  SelectKind(app, kTextReply);
  ClearEditor(app);
  app.desktop.ProcessPendingEvents();
}

}  // namespace

void ShowRowActions(Application& app, int x, int y) {
  const int row = SelectedRow(app);
  if (row < 0) return;
  Widgets& widgets = app.widgets;
  for (const char* button : kButtons) SetLeft(widgets, app.Control(button), kParkedButtonLeft);

  const int image = widgets.Get(app.currentGroup.list).rows[row].image;
  int left = kFirstButtonLeft;
  auto offer = [&](const char* button) {
    SetLeft(widgets, app.Control(button), left);
    left += kButtonStep;
  };
  if (image == kTextReply || image == kSendFile) offer("超级按钮_贴入");
  if (row != 0) offer("超级按钮_上");
  if (row != RowCount(app) - 1) offer("超级按钮_下");
  SetLeft(widgets, app.Control("超级按钮_改"), left);
  SetLeft(widgets, app.Control("超级按钮_删"), left + kButtonStep);

  const ControlId bar = app.Control("外形框_右键");
  Rect place = widgets.Get(bar).place;
  place.width = left + kBarTail;
  if (const std::optional<int> bottom = RowBottomBelow(y)) {
    place.top = *bottom + kBarBelowRowBottom;
    place.left = std::min(x - kBarLeftOfPointer, kCommentColumnWidth - place.width - kBarRightMargin);
  }
  widgets.SetPlace(bar, place);
  widgets.SetVisible(bar, true);
}

void HideRowActions(Application& app) { app.widgets.SetVisible(app.Control("外形框_右键"), false); }

void WireRowActions(Application& app) {
  Widgets& widgets = app.widgets;
  auto on = [&](const char* name, void (*handler)(Application&)) {
    widgets.On(app.Control(name), EventKind::kClicked, [&app, handler](const Event&) { handler(app); });
  };
  on("超级按钮_贴入", PasteOnly);
  on("超级按钮_上", MoveUp);
  on("超级按钮_下", MoveDown);
  on("超级按钮_改", Modify);
  on("超级按钮_删", Delete);
}

}  // namespace quillo
