#include "phrases/entry_editor.h"

#include "core/activation.h"
#include "core/application.h"
#include "core/file.h"
#include "phrases/display_text.h"
#include "phrases/editor_fields.h"
#include "phrases/entry_text.h"
#include "phrases/group_lists.h"
#include "phrases/group_store.h"
#include "phrases/select_group.h"
#include "placement/run_modes.h"

namespace quillo {
namespace {

constexpr char kBrowseFilter[] = "[支持所有文档、软件]|*.*";
constexpr const char* kEmptyContentMessages[kEntryKindCount] = {
    "没有内容，让我保存啥？", "没有文件，让我保存啥？", "没有文件，让我保存啥？",
    "没有网址，让我保存啥？", "没有密码，让我保存啥？"};

const GbText& Text(const Application& app, const char* name) {
  return app.widgets.Get(name).caption;
}

std::int32_t IntField(const Record& entry, std::size_t field) {
  return std::holds_alternative<std::int32_t>(entry[field]) ? std::get<std::int32_t>(entry[field])
                                                            : 0;
}

GbText BytesField(const Record& entry, std::size_t field) {
  return std::holds_alternative<std::string>(entry[field]) ? std::get<std::string>(entry[field])
                                                           : GbText();
}

int SerialCount(const Application& app) {
  return static_cast<int>(app.widgets.Get("组合框_序号").items.size());
}

// "新 增": opens serial count + 1, unless a new serial is open already.
void AddNewEntry(Application& app) {
  CreateMissingGroupStores(app);
  if (SerialCount(app) != app.currentGroup.entryCount) return;
  AppendSerialNumber(app);
  app.widgets.SetSelection(app.Control("组合框_序号"), app.currentGroup.entryCount);
  ClearEditor(app);
}

void SaveEntry(Application& app) {
  Widgets& widgets = app.widgets;
  const int serial = SelectedSerialIndex(app);
  if (serial < 0) {
    app.tips.ShowTip(2, "请  【新增】  ！", 3);
    return;
  }
  const int number = serial + 1;
  const int kind = SelectedKind(app);
  if (!IsEntryKind(kind)) return;
  const GbText content = widgets.Get(KindInput(app, kind)).caption;
  if (content.empty()) {
    app.tips.ShowTip(2, kEmptyContentMessages[kind], 3);
    return;
  }
  const ControlId commentEdit = app.Control("编辑框_注释");
  if (IsBlankComment(Text(app, "编辑框_注释"))) {
    widgets.SetCaption(commentEdit, MakeComment(kind, content));
  }
  const GbText comment = Text(app, "编辑框_注释");

  bool saved = false;
  {
    GroupStore store(app, false);
    if (!store) return;
    const std::int32_t invalid = IsFileKind(kind) && !PathExists(content) ? 1 : 0;
    const Record entry{invalid, std::int32_t{kind}, comment, content};
    const ListRow row{RowImage(invalid, kind), comment, DisplayTextOfEntry(kind, content)};
    const ControlId list = app.currentGroup.list;
    if (number > store->RecordCount()) {
      saved = store->Append(entry);
      if (saved) widgets.AppendRow(list, row);
    } else {
      saved = store.WriteEntry(number, entry);
      if (saved) widgets.SetRow(list, number - 1, row);
    }
    // Also after a failed write: a later save must append exactly when the store lacks the entry.
    SetCurrentEntryCount(app, store->RecordCount());
  }
  if (saved) app.tips.ShowTip(1, "保存成功！", 2);
}

// After the stored entry at serial index `serial` was deleted: the serial numbers stay 1 ... count.
void RenumberAfterDelete(Application& app, int serial) {
  const int serials = SerialCount(app);
  if (serials == 1) {
    FillSerialNumbers(app, 0);
    SelectKind(app, kTextReply);
    ClearEditor(app);
    return;
  }
  if (serial == serials - 1) app.widgets.SetSelection(app.Control("组合框_序号"), serial - 1);
  RemoveLastSerialNumber(app);
  LoadEditorEntry(app);
}

void DeleteEntry(Application& app) {
  const int serial = SelectedSerialIndex(app);
  if (serial < 0) return;
  const int number = serial + 1;
  if (number > app.currentGroup.entryCount) {
    // A new entry that was never saved: only its serial number goes.
    app.widgets.SetSelection(app.Control("组合框_序号"), serial - 1);
    RemoveLastSerialNumber(app);
    if (SelectedSerialIndex(app) < 0) {
      SelectKind(app, kTextReply);
      ClearEditor(app);
    } else {
      LoadEditorEntry(app);
    }
    return;
  }
  {
    GroupStore store(app, false);
    if (!store) return;
    const bool deleted = store->GoTo(number) && store->MarkDeleted() && store->Purge();
    SetCurrentEntryCount(app, store->RecordCount());
    if (!deleted) return;
  }
  app.tips.ShowTip(1, "已删除", 2);
  app.widgets.DeleteRow(app.currentGroup.list, number - 1);
  RenumberAfterDelete(app, serial);
}

void GenerateComment(Application& app) {
  const int kind = SelectedKind(app);
  if (!IsEntryKind(kind)) return;
  const GbText& content = app.widgets.Get(KindInput(app, kind)).caption;
  if (content.empty()) return;
  app.widgets.SetCaption(app.Control("编辑框_注释"), MakeComment(kind, content));
}

void BrowseForFile(Application& app) {
  // A modal dialog: docking must not park the window behind it meanwhile.
  PausePlacementTimers(app);
  const std::optional<GbText> chosen = app.desktop.ChooseFileToOpen(kBrowseFilter);
  ResumePlacementTimers(app);
  if (!chosen) return;
  app.widgets.SetCaption(app.Control("编辑框_路径"), *chosen);
  const int kind = SelectedKind(app);
  if (IsFileKind(kind)) app.widgets.SetCaption(app.Control("编辑框_注释"), MakeComment(kind, *chosen));
}

void ShowPlaceholderWhenCommentEmpty(Application& app) {
  if (Text(app, "编辑框_注释").empty()) app.widgets.SetVisible(app.Control("透明标签7"), true);
}

}  // namespace

void LoadEditorEntry(Application& app) {
  GroupStore store(app, true);
  if (!store) return;
  const int serial = SelectedSerialIndex(app);
  const int records = store->RecordCount();
  // No serial, or the unsaved new one itself: the new entry stays open as it is.
  if (serial < 0 || serial >= records) return;
  if (records < SerialCount(app)) RemoveLastSerialNumber(app);
  const std::optional<Record> entry = store.ReadEntry(serial + 1);
  if (!entry) return;
  const int kind = IntField(*entry, 1);
  SelectKind(app, kind);
  ClearEditor(app);
  app.widgets.SetCaption(app.Control("编辑框_注释"), BytesField(*entry, 2));
  if (IsEntryKind(kind)) app.widgets.SetCaption(KindInput(app, kind), BytesField(*entry, 3));
}

void ShowEditorPage(Application& app) {
  app.widgets.SetPage(app.Control("选择夹1"), kEditorPage);
  for (const char* button : {"超级按钮_清除内容", "超级按钮_编辑", "超级按钮_妙语连珠"}) {
    app.widgets.SetVisible(app.Control(button), false);
  }
}

void OpenEditorForNewEntry(Application& app) {
  MakeActivatable(app.desktop, app.semiTransparent);
  FillSerialNumbers(app, app.currentGroup.entryCount);
  AddNewEntry(app);
  ShowEditorPage(app);
  const ControlId reply = app.Control("编辑框_快回语录");
  const GbText& text = app.widgets.Get(reply).caption;
  const GbText clipboard = app.desktop.ClipboardText();
  if (text.empty() || text != clipboard) app.widgets.SetCaption(reply, text + clipboard);
}

void WireEntryEditor(Application& app) {
  Widgets& widgets = app.widgets;
  app.Bind("超级按钮_编辑", EventKind::kClicked, OpenEditorForNewEntry);
  app.Bind("组合框_序号", EventKind::kSelected, LoadEditorEntry);
  app.Bind("组合框_功能", EventKind::kSelected, OnKindChosen);
  app.Bind("超级按钮_新增", EventKind::kClicked, AddNewEntry);
  app.Bind("超级按钮_保存", EventKind::kClicked, SaveEntry);
  app.Bind("超级按钮_清空", EventKind::kClicked, ClearEditor);
  app.Bind("超级按钮_删除", EventKind::kClicked, DeleteEntry);
  app.Bind("超级按钮_生成", EventKind::kClicked, GenerateComment);
  app.Bind("超级按钮_浏览编辑", EventKind::kClicked, BrowseForFile);
  widgets.On(app.Control("超级按钮_返回"), EventKind::kClicked, [&app](const Event&) {
    if (app.currentGroup.number >= 1) SelectGroup(app, app.currentGroup.number);
  });

  // The placeholder lies over the comment edit while the comment is empty.
  const ControlId placeholder = app.Control("透明标签7");
  widgets.On(app.Control("编辑框_注释"), EventKind::kTextChanged, [&app, placeholder](const Event&) {
    app.widgets.SetVisible(placeholder, Text(app, "编辑框_注释").empty());
  });
  app.Bind("编辑框_注释", EventKind::kLostFocus, ShowPlaceholderWhenCommentEmpty);
  widgets.On(placeholder, EventKind::kButtonDown, [&app, placeholder](const Event& event) {
    if (event.value != 1) return;
    app.widgets.SetVisible(placeholder, false);
    app.widgets.SetFocus(app.Control("编辑框_注释"));
  });

  // The editor starts on the first kind.
  SelectKind(app, kTextReply);
}

}  // namespace quillo
