
/*
 * These are the PhraseLibrary members behind the entry editor page. Stored entries have serials 1
 * to entryCount. At most one more serial, which is the unsaved new entry, can sit after them.
 * Saving and deleting each open the current group's store, write to it at once, update the
 * matching list row, and reset the group's entry count from the store's record count.
 * onEntriesChanged runs afterwards, only when the store write succeeded. Any change is refused
 * while the group follows a file.
 */
#include "core/storage/file.h"
#include "core/text/web_address.h"
#include "phrases/display_text.h"
#include "phrases/entry_text.h"
#include "phrases/group_lists.h"
#include "phrases/group_store.h"
#include "phrases/password_content.h"
#include "phrases/phrase_library.h"

namespace quillo {
namespace {

constexpr char kBrowseFilter[] = "[支持所有文档、软件]|*.*";
// The table is indexed by kind, so it needs one message per kind in the enum's order.
constexpr const char* kEmptyContentMessages[kEntryKindCount] = {
    "没有内容，让我保存啥？", "没有文件，让我保存啥？", "没有文件，让我保存啥？",
    "没有网址，让我保存啥？", "没有密码，让我保存啥？"};
// Short enough for the tip box's one line at its large size.
constexpr char kBadAddressMessage[] = "网址无效，不能保存！";
constexpr char kUnprotectedMessage[] = "无法加密，不能保存！";
constexpr char kForeignPasswordMessage[] = "需在本机重新输入密码";

}  // namespace

const GbText& PhraseLibrary::Text(const char* name) const {
  return services_.widgets.Get(name).caption;
}

// This equals entryCount, or entryCount + 1 while a new serial is open.
int PhraseLibrary::SerialCount() const {
  return static_cast<int>(services_.widgets.Get("组合框_序号").items.size());
}

// "新 增": opens serial count + 1, unless a new serial is open already.
void PhraseLibrary::AddNewEntry() {
  if (RefuseChangeWhileFollowing()) return;
  CreateMissingGroupStores(services_.files.groupStores, services_.StorePassword());
  // With entryCount 3 and items "1" to "3", this appends "4" and selects it, because index 3 is
  // serial 4. A count already above entryCount means a new serial is open, and nothing happens.
  if (SerialCount() != Current().entryCount) return;
  AppendSerialNumber();
  ShowSerial(Current().entryCount);
  ClearEditor();
}

void PhraseLibrary::SaveEntry() {
  if (RefuseChangeWhileFollowing()) return;
  Widgets& widgets = services_.widgets;
  // -1 means no serial is selected.
  const int serial = SelectedSerialIndex();
  if (serial < 0) {
    services_.tips.ShowTip(TipKind::kRefusal, "请  【新增】  ！", 3);
    return;
  }
  const int number = serial + 1;
  const int kind = SelectedKind();
  if (!IsEntryKind(kind)) return;
  GbText content = widgets.Get(KindInput(kind)).caption;
  if (content.empty()) {
    services_.tips.ShowTip(TipKind::kRefusal, kEmptyContentMessages[kind], 3);
    return;
  }
  // Refused here already, so a page the click would refuse is never stored.
  if (kind == kOpenWebPage && !ParseWebAddress(content)) {
    services_.tips.ShowTip(TipKind::kRefusal, kBadAddressMessage, 5);
    return;
  }
  GbText comment = Text("编辑框_注释");
  // A blank comment is replaced by the generated one, which is also written into the edit so that
  // what is shown matches what is stored.
  if (IsBlankComment(comment)) {
    comment = MakeComment(kind, content);
    widgets.SetCaption(services_.Control("编辑框_注释"), comment);
  }
  if (kind == kPasswordInput) {
    // The password is protected before the store is opened, so a failure leaves the store
    // untouched.
    std::optional<GbText> stored = ProtectPassword(services_.vault, content);
    if (!stored) {
      services_.tips.ShowTip(TipKind::kRefusal, kUnprotectedMessage, 3);
      return;
    }
    content = std::move(*stored);
  }

  bool saved = false;
  {
    GroupStore store = OpenCurrentStore(false);
    if (!store) return;
    // File kinds are flagged as invalid when their path does not exist at save time.
    const std::int32_t invalid = IsFileKind(kind) && !PathExists(content) ? 1 : 0;
    const PhraseEntry entry{invalid, kind, comment, content};
    const ListRow row = RowOfEntry(entry);
    const ControlId list = Current().list;
    // A number past the stored records can only be the new serial, so it is appended. Any other
    // number overwrites record `number` and row number - 1.
    if (number > store->RecordCount()) {
      saved = store->Append(RecordOf(entry));
      if (saved) widgets.AppendRow(list, row);
    } else {
      saved = store.WriteEntry(number, entry);
      if (saved) widgets.SetRow(list, number - 1, row);
    }
    // Also after a failed write: a later save must append exactly when the store lacks the entry.
    SetCurrentEntryCount(store->RecordCount());
  }
  if (!saved) return;
  onEntriesChanged(currentNumber_);
  services_.tips.ShowTip(TipKind::kOk, "保存成功！", 2);
}

// After the stored entry at serial index `serial` was deleted: the serial numbers stay 1 ... count.
void PhraseLibrary::RenumberAfterDelete(int serial) {
  const int serials = SerialCount();
  // A single serial means the deleted entry was the only one, so the combo empties and the editor
  // resets to a text reply.
  if (serials == 1) {
    FillSerialNumbers(0);
    SelectKind(kTextReply);
    ClearEditor();
    return;
  }
  // When the last serial is deleted, the selection moves up one before the combo shrinks.
  // Otherwise the same index now holds the next entry. For example, deleting index 0 of 3 removes
  // "3" and loads index 0, which is the former entry 2.
  if (serial == serials - 1) ShowSerial(serial - 1);
  RemoveLastSerialNumber();
  LoadEditorEntry(SelectedSerialIndex());
}

void PhraseLibrary::DeleteEntry() {
  if (RefuseChangeWhileFollowing()) return;
  const int serial = SelectedSerialIndex();
  if (serial < 0) return;
  const int number = serial + 1;
  if (number > Current().entryCount) {
    // A new entry that was never saved: only its serial number goes.
    ShowSerial(serial - 1);
    RemoveLastSerialNumber();
    if (SelectedSerialIndex() < 0) {
      SelectKind(kTextReply);
      ClearEditor();
    } else {
      LoadEditorEntry(SelectedSerialIndex());
    }
    return;
  }
  {
    GroupStore store = OpenCurrentStore(false);
    if (!store) return;
    // The three steps run in order. The first one that fails stops the others.
    const bool deleted = store->GoTo(number) && store->MarkDeleted() && store->Purge();
    // The count is refreshed even after a failure, so it matches whatever the store now holds.
    SetCurrentEntryCount(store->RecordCount());
    if (!deleted) return;
  }
  onEntriesChanged(currentNumber_);
  services_.tips.ShowTip(TipKind::kOk, "已删除", 2);
  // The row goes only after the store delete succeeds, so the list and the store stay in step.
  services_.widgets.DeleteRow(Current().list, number - 1);
  RenumberAfterDelete(serial);
}

void PhraseLibrary::GenerateComment() {
  const int kind = SelectedKind();
  if (!IsEntryKind(kind)) return;
  const GbText& content = services_.widgets.Get(KindInput(kind)).caption;
  if (content.empty()) return;
  // The generated comment overwrites any comment already written, unlike on save, where only a
  // blank comment is filled in.
  services_.widgets.SetCaption(services_.Control("编辑框_注释"), MakeComment(kind, content));
}

void PhraseLibrary::BrowseForFile() {
  // A modal dialog: docking must not park the window behind it meanwhile.
  placement_.PausePlacementTimers();
  const std::optional<GbText> chosen = services_.dialogs.ChooseFileToOpen(kBrowseFilter);
  placement_.ResumePlacementTimers();
  // Cancelling leaves both the path and the comment unchanged.
  if (!chosen) return;
  services_.widgets.SetCaption(services_.Control("编辑框_路径"), *chosen);
  const int kind = SelectedKind();
  // Only file kinds take the comment from the chosen path.
  if (IsFileKind(kind)) services_.widgets.SetCaption(services_.Control("编辑框_注释"), MakeComment(kind, *chosen));
}

void PhraseLibrary::ShowPlaceholderWhenCommentEmpty() {
  if (Text("编辑框_注释").empty()) services_.widgets.SetVisible(services_.Control("透明标签7"), true);
}

void PhraseLibrary::LoadEditorEntry(int serial) {
  GroupStore store = OpenCurrentStore(true);
  // A store that fails to open counts as having no records, so every serial falls back below.
  const int records = store ? store->RecordCount() : 0;
  // No serial, or the unsaved new one itself (the new entry stays open as it is), or an entry
  // that cannot be read: saving must not write what the editor shows under another serial.
  std::optional<PhraseEntry> entry;
  if (serial >= 0 && serial < records) entry = store.ReadEntry(serial + 1);
  if (!entry) {
    // The user's combo choice is undone, and the serial the editor holds stays selected.
    ShowSerial(editorSerial_);
    return;
  }
  ShowSerial(serial);
  // The open unsaved serial is dropped once another entry is loaded.
  if (records < SerialCount()) RemoveLastSerialNumber();
  SelectKind(entry->kind);
  // This comes after SelectKind, so the clear shows the loaded kind's input before its content is
  // filled in.
  ClearEditor();
  services_.widgets.SetCaption(services_.Control("编辑框_注释"), entry->comment);
  if (entry->kind == kPasswordInput) {
    const std::optional<GbText> password = ClearPassword(services_.vault, entry->content);
    if (!password) services_.tips.ShowTip(TipKind::kRefusal, kForeignPasswordMessage, 3);
    // A password that cannot be cleared leaves the edit empty rather than showing stored text.
    services_.widgets.SetCaption(KindInput(kPasswordInput), password.value_or(GbText()));
  } else if (IsEntryKind(entry->kind)) {
    services_.widgets.SetCaption(KindInput(entry->kind), entry->content);
  }
}

void PhraseLibrary::ToggleShownPassword() {
  // A masked edit becomes shown, and a shown one becomes masked.
  ShowPassword(services_.widgets.Get("编辑框_密码").masked);
}

void PhraseLibrary::ShowEditorPage() {
  services_.pages.Show(kEditorPage);
}

void PhraseLibrary::OpenEditorForNewEntry() {
  if (RefuseChangeWhileFollowing()) return;
  services_.activation.MakeActivatable();
  // The combo is refilled with the stored serials only, so AddNewEntry then always appends one new
  // serial.
  FillSerialNumbers(Current().entryCount);
  AddNewEntry();
  ShowEditorPage();
  const ControlId reply = services_.Control("编辑框_快回语录");
  const GbText& text = services_.widgets.Get(reply).caption;
  const GbText clipboard = services_.clipboard.ClipboardText();
  // An empty reply takes the clipboard text, and a reply equal to the clipboard stays as it is.
  // Any other reply gets the clipboard text appended.
  if (text.empty() || text != clipboard) services_.widgets.SetCaption(reply, text + clipboard);
}

void PhraseLibrary::WireEntryEditor() {
  Widgets& widgets = services_.widgets;
  On("超级按钮_编辑", EventKind::kClicked, &PhraseLibrary::OpenEditorForNewEntry);
  widgets.On(services_.Control("组合框_序号"), EventKind::kSelected,
             [this](const Event& event) { LoadEditorEntry(event.value); });
  On("组合框_功能", EventKind::kSelected, &PhraseLibrary::OnKindChosen);
  On("超级按钮_新增", EventKind::kClicked, &PhraseLibrary::AddNewEntry);
  On("超级按钮_保存", EventKind::kClicked, &PhraseLibrary::SaveEntry);
  On("超级按钮_清空", EventKind::kClicked, &PhraseLibrary::ClearEditor);
  On("超级按钮_删除", EventKind::kClicked, &PhraseLibrary::DeleteEntry);
  On("超级按钮_生成", EventKind::kClicked, &PhraseLibrary::GenerateComment);
  On("超级按钮_浏览编辑", EventKind::kClicked, &PhraseLibrary::BrowseForFile);
  On("超级按钮_显示密码", EventKind::kClicked, &PhraseLibrary::ToggleShownPassword);
  widgets.On(services_.Control("超级按钮_返回"), EventKind::kClicked, [this](const Event&) {
    // Return works only once a group is current.
    if (currentNumber_ >= 1) SelectGroup(currentNumber_);
  });

  // The placeholder lies over the comment edit while the comment is empty.
  const ControlId placeholder = services_.Control("透明标签7");
  widgets.On(services_.Control("编辑框_注释"), EventKind::kTextChanged, [this, placeholder](const Event&) {
    services_.widgets.SetVisible(placeholder, Text("编辑框_注释").empty());
  });
  On("编辑框_注释", EventKind::kLostFocus, &PhraseLibrary::ShowPlaceholderWhenCommentEmpty);
  widgets.On(placeholder, EventKind::kButtonDown, [this, placeholder](const Event& event) {
    // Only an event whose value is 1 hides the placeholder.
    if (event.value != 1) return;
    services_.widgets.SetVisible(placeholder, false);
    services_.widgets.SetFocus(services_.Control("编辑框_注释"));
  });

  // The editor starts on the first kind.
  SelectKind(kTextReply);
}

}  // namespace quillo
