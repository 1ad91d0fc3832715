#include "phrases/entry_editor.h"

#include "core/file.h"
#include "phrases/display_text.h"
#include "phrases/editor_fields.h"
#include "phrases/entry_text.h"
#include "phrases/group_lists.h"
#include "phrases/group_store.h"
#include "phrases/phrase_library.h"

namespace quillo {
namespace {

constexpr char kBrowseFilter[] = "[支持所有文档、软件]|*.*";
constexpr const char* kEmptyContentMessages[kEntryKindCount] = {
    "没有内容，让我保存啥？", "没有文件，让我保存啥？", "没有文件，让我保存啥？",
    "没有网址，让我保存啥？", "没有密码，让我保存啥？"};

const GbText& Text(const PhraseLibrary& phrases, const char* name) {
  return phrases.widgets.Get(name).caption;
}

int SerialCount(const PhraseLibrary& phrases) {
  return static_cast<int>(phrases.widgets.Get("组合框_序号").items.size());
}

// "新 增": opens serial count + 1, unless a new serial is open already.
void AddNewEntry(PhraseLibrary& phrases) {
  CreateMissingGroupStores(phrases);
  if (SerialCount(phrases) != phrases.currentGroup.entryCount) return;
  AppendSerialNumber(phrases);
  phrases.widgets.SetSelection(phrases.Control("组合框_序号"), phrases.currentGroup.entryCount);
  ClearEditor(phrases);
}

void SaveEntry(PhraseLibrary& phrases) {
  Widgets& widgets = phrases.widgets;
  const int serial = SelectedSerialIndex(phrases);
  if (serial < 0) {
    phrases.tips.ShowTip(TipKind::kRefusal, "请  【新增】  ！", 3);
    return;
  }
  const int number = serial + 1;
  const int kind = SelectedKind(phrases);
  if (!IsEntryKind(kind)) return;
  const GbText content = widgets.Get(KindInput(phrases, kind)).caption;
  if (content.empty()) {
    phrases.tips.ShowTip(TipKind::kRefusal, kEmptyContentMessages[kind], 3);
    return;
  }
  GbText comment = Text(phrases, "编辑框_注释");
  if (IsBlankComment(comment)) {
    comment = MakeComment(kind, content);
    widgets.SetCaption(phrases.Control("编辑框_注释"), comment);
  }

  bool saved = false;
  {
    GroupStore store(phrases, false);
    if (!store) return;
    const std::int32_t invalid = IsFileKind(kind) && !PathExists(content) ? 1 : 0;
    const PhraseEntry entry{invalid, kind, comment, content};
    const ListRow row = RowOfEntry(entry);
    const ControlId list = phrases.currentGroup.list;
    if (number > store->RecordCount()) {
      saved = store->Append(RecordOf(entry));
      if (saved) widgets.AppendRow(list, row);
    } else {
      saved = store.WriteEntry(number, entry);
      if (saved) widgets.SetRow(list, number - 1, row);
    }
    // Also after a failed write: a later save must append exactly when the store lacks the entry.
    phrases.SetCurrentEntryCount(store->RecordCount());
  }
  if (saved) phrases.tips.ShowTip(TipKind::kOk, "保存成功！", 2);
}

// After the stored entry at serial index `serial` was deleted: the serial numbers stay 1 ... count.
void RenumberAfterDelete(PhraseLibrary& phrases, int serial) {
  const int serials = SerialCount(phrases);
  if (serials == 1) {
    FillSerialNumbers(phrases, 0);
    SelectKind(phrases, kTextReply);
    ClearEditor(phrases);
    return;
  }
  if (serial == serials - 1) phrases.widgets.SetSelection(phrases.Control("组合框_序号"), serial - 1);
  RemoveLastSerialNumber(phrases);
  LoadEditorEntry(phrases);
}

void DeleteEntry(PhraseLibrary& phrases) {
  const int serial = SelectedSerialIndex(phrases);
  if (serial < 0) return;
  const int number = serial + 1;
  if (number > phrases.currentGroup.entryCount) {
    // A new entry that was never saved: only its serial number goes.
    phrases.widgets.SetSelection(phrases.Control("组合框_序号"), serial - 1);
    RemoveLastSerialNumber(phrases);
    if (SelectedSerialIndex(phrases) < 0) {
      SelectKind(phrases, kTextReply);
      ClearEditor(phrases);
    } else {
      LoadEditorEntry(phrases);
    }
    return;
  }
  {
    GroupStore store(phrases, false);
    if (!store) return;
    const bool deleted = store->GoTo(number) && store->MarkDeleted() && store->Purge();
    phrases.SetCurrentEntryCount(store->RecordCount());
    if (!deleted) return;
  }
  phrases.tips.ShowTip(TipKind::kOk, "已删除", 2);
  phrases.widgets.DeleteRow(phrases.currentGroup.list, number - 1);
  RenumberAfterDelete(phrases, serial);
}

void GenerateComment(PhraseLibrary& phrases) {
  const int kind = SelectedKind(phrases);
  if (!IsEntryKind(kind)) return;
  const GbText& content = phrases.widgets.Get(KindInput(phrases, kind)).caption;
  if (content.empty()) return;
  phrases.widgets.SetCaption(phrases.Control("编辑框_注释"), MakeComment(kind, content));
}

void BrowseForFile(PhraseLibrary& phrases) {
  // A modal dialog: docking must not park the window behind it meanwhile.
  phrases.placement.PausePlacementTimers();
  const std::optional<GbText> chosen = phrases.desktop.ChooseFileToOpen(kBrowseFilter);
  phrases.placement.ResumePlacementTimers();
  if (!chosen) return;
  phrases.widgets.SetCaption(phrases.Control("编辑框_路径"), *chosen);
  const int kind = SelectedKind(phrases);
  if (IsFileKind(kind)) phrases.widgets.SetCaption(phrases.Control("编辑框_注释"), MakeComment(kind, *chosen));
}

void ShowPlaceholderWhenCommentEmpty(PhraseLibrary& phrases) {
  if (Text(phrases, "编辑框_注释").empty()) phrases.widgets.SetVisible(phrases.Control("透明标签7"), true);
}

}  // namespace

void LoadEditorEntry(PhraseLibrary& phrases) {
  GroupStore store(phrases, true);
  if (!store) return;
  const int serial = SelectedSerialIndex(phrases);
  const int records = store->RecordCount();
  // No serial, or the unsaved new one itself: the new entry stays open as it is.
  if (serial < 0 || serial >= records) return;
  if (records < SerialCount(phrases)) RemoveLastSerialNumber(phrases);
  const std::optional<PhraseEntry> entry = store.ReadEntry(serial + 1);
  if (!entry) return;
  SelectKind(phrases, entry->kind);
  ClearEditor(phrases);
  phrases.widgets.SetCaption(phrases.Control("编辑框_注释"), entry->comment);
  if (IsEntryKind(entry->kind)) phrases.widgets.SetCaption(KindInput(phrases, entry->kind), entry->content);
}

void ShowEditorPage(PhraseLibrary& phrases) {
  phrases.pages.Show(kEditorPage);
}

void OpenEditorForNewEntry(PhraseLibrary& phrases) {
  phrases.activation.MakeActivatable();
  FillSerialNumbers(phrases, phrases.currentGroup.entryCount);
  AddNewEntry(phrases);
  ShowEditorPage(phrases);
  const ControlId reply = phrases.Control("编辑框_快回语录");
  const GbText& text = phrases.widgets.Get(reply).caption;
  const GbText clipboard = phrases.desktop.ClipboardText();
  if (text.empty() || text != clipboard) phrases.widgets.SetCaption(reply, text + clipboard);
}

void WireEntryEditor(PhraseLibrary& phrases) {
  Widgets& widgets = phrases.widgets;
  Bind(phrases, "超级按钮_编辑", EventKind::kClicked, OpenEditorForNewEntry);
  Bind(phrases, "组合框_序号", EventKind::kSelected, LoadEditorEntry);
  Bind(phrases, "组合框_功能", EventKind::kSelected, OnKindChosen);
  Bind(phrases, "超级按钮_新增", EventKind::kClicked, AddNewEntry);
  Bind(phrases, "超级按钮_保存", EventKind::kClicked, SaveEntry);
  Bind(phrases, "超级按钮_清空", EventKind::kClicked, ClearEditor);
  Bind(phrases, "超级按钮_删除", EventKind::kClicked, DeleteEntry);
  Bind(phrases, "超级按钮_生成", EventKind::kClicked, GenerateComment);
  Bind(phrases, "超级按钮_浏览编辑", EventKind::kClicked, BrowseForFile);
  widgets.On(phrases.Control("超级按钮_返回"), EventKind::kClicked, [&phrases](const Event&) {
    if (phrases.currentGroup.number >= 1) phrases.SelectGroup(phrases.currentGroup.number);
  });

  // The placeholder lies over the comment edit while the comment is empty.
  const ControlId placeholder = phrases.Control("透明标签7");
  widgets.On(phrases.Control("编辑框_注释"), EventKind::kTextChanged, [&phrases, placeholder](const Event&) {
    phrases.widgets.SetVisible(placeholder, Text(phrases, "编辑框_注释").empty());
  });
  Bind(phrases, "编辑框_注释", EventKind::kLostFocus, ShowPlaceholderWhenCommentEmpty);
  widgets.On(placeholder, EventKind::kButtonDown, [&phrases, placeholder](const Event& event) {
    if (event.value != 1) return;
    phrases.widgets.SetVisible(placeholder, false);
    phrases.widgets.SetFocus(phrases.Control("编辑框_注释"));
  });

  // The editor starts on the first kind.
  SelectKind(phrases, kTextReply);
}

}  // namespace quillo
