/*
 * Exports a group to a CSV file and imports one into it, wired to each group's export and import
 * buttons. Export reads every entry and turns password contents clear or empty before writing.
 * Import reads the file on a worker. FinishImport then asks whether to append or replace, prepares
 * entries with PrepareForStore, and writes them through WriteImport, which also updates the list,
 * the count and listeners. importRunning_ blocks a second import until FinishImport runs.
 */
#include <memory>
#include <string>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "phrases/display_text.h"
#include "phrases/entry_text.h"
#include "phrases/group_lists.h"
#include "phrases/group_store.h"
#include "phrases/password_content.h"
#include "phrases/phrase_csv.h"
#include "phrases/phrase_library.h"

namespace quillo {
namespace {

constexpr char kExportFilter[] = "[CSV 表格]|*.csv";
constexpr char kImportFilter[] = "[CSV 表格]|*.csv|[所有文件]|*.*";
constexpr const char* kExportButtons[] = {"超级按钮_导出一", "超级按钮_导出二", "超级按钮_导出三"};
constexpr const char* kImportButtons[] = {"超级按钮_导入一", "超级按钮_导入二", "超级按钮_导入三"};

// Short enough for the tip box's one line: "已导出 100000 条".
std::string Count(std::size_t count) { return std::to_string(count) + " 条"; }

}  // namespace

void PhraseLibrary::ExportGroup(int number) {
  const PhraseGroup& group = Group(number);
  // Placement timers are paused around each modal dialog in this file.
  placement_.PausePlacementTimers();
  const std::optional<GbText> path = services_.dialogs.ChooseFileToSave(kExportFilter, group.name + ".csv");
  placement_.ResumePlacementTimers();
  if (!path) return;
  std::optional<std::vector<PhraseEntry>> entries;
  // The read-only store closes at the end of this if, before the file is written.
  if (GroupStore store = OpenGroupStore(number, true)) entries = store.ReadAllEntries();
  if (!entries) {
    services_.tips.ShowTip(TipKind::kRefusal, "分组读不出来，没有导出", 5);
    return;
  }
  // Passwords leave in the clear only when the user said so; one this computer cannot read
  // back (restored from another user's backup) leaves without its content.
  std::size_t withheld = 0;
  for (PhraseEntry& entry : *entries) {
    if (entry.kind != kPasswordInput) continue;
    std::optional<GbText> password;
    // With the box unchecked, nothing is decrypted and each password entry counts as withheld.
    if (exportPasswords_) password = ClearPassword(services_.vault, entry.content);
    entry.content = password.value_or(GbText());
    if (!password) ++withheld;
  }
  if (!WriteFileAtomically(*path, WritePhraseCsv(group.name, *entries))) {
    services_.tips.ShowTip(TipKind::kRefusal, "文件写不进去，没有导出", 5);
    return;
  }
  // A password entry's row is there, without its content.
  services_.tips.ShowTip(TipKind::kOk, "已导出 " + Count(entries->size()) + (withheld > 0 ? "，不含密码" : ""), 5);
}

void PhraseLibrary::ImportGroup(int number) {
  // Checked before any dialog, and again in FinishImport.
  if (RefuseChangeWhileFollowing(number)) return;
  if (importRunning_) {
    services_.tips.ShowTip(TipKind::kRefusal, "正在导入，请稍候", 3);
    return;
  }
  placement_.PausePlacementTimers();
  const std::optional<GbText> path = services_.dialogs.ChooseFileToOpen(kImportFilter);
  placement_.ResumePlacementTimers();
  if (!path) return;
  // A large file is read and checked off the UI thread, so the panel keeps answering.
  importRunning_ = true;
  // The path is copied into the worker. The result is shared so the UI-thread task owns it after
  // the worker returns.
  const bool started = services_.loop.StartWorker([this, number, path = *path] {
    auto import = std::make_shared<CsvImport>(ReadPhraseCsvFile(path));
    services_.loop.RunOnUiThread([this, number, import] { FinishImport(number, *import); });
  });
  // With no worker, the file is read and finished on the UI thread, which also clears
  // importRunning_.
  if (!started) FinishImport(number, ReadPhraseCsvFile(*path));
}

void PhraseLibrary::FinishImport(int number, const CsvImport& import) {
  // Cleared first, so every return below allows a new import.
  importRunning_ = false;
  // The group began following a file while this one was read.
  if (RefuseChangeWhileFollowing(number)) return;
  if (!import.failure.empty()) {
    placement_.PausePlacementTimers();
    services_.dialogs.ShowWarning("没有导入", import.failure + "\r\n\r\n分组没有改变。");
    placement_.ResumePlacementTimers();
    return;
  }
  if (import.entries.empty()) {
    services_.tips.ShowTip(TipKind::kRefusal, "文件里没有语录", 5);
    return;
  }
  const PhraseGroup& group = Group(number);
  const std::size_t adding = import.entries.size();
  const auto existing = static_cast<std::size_t>(group.entryCount);
  bool replace = false;
  // An empty group skips the question and appends. With 20 entries in the file and 30 in the
  // group, Yes gives 50 and No leaves 20.
  if (existing > 0) {
    placement_.PausePlacementTimers();
    const Answer answer = services_.dialogs.AskYesNoCancel(
        "导入语录", "文件里有 " + Count(adding) + "语录，分组“" + group.name + "”现有 " + Count(existing) +
                        "。\r\n\r\n是：添加到分组后面，共 " + Count(existing + adding) +
                        "\r\n否：替换分组，" + Count(existing) + "换成 " + Count(adding) +
                        "\r\n取消：不导入");
    placement_.ResumePlacementTimers();
    if (answer == Answer::kCancel) return;
    replace = answer == Answer::kNo;
  }
  // A copy, because the import is const and the stored form differs from the file's.
  std::vector<PhraseEntry> entries = import.entries;
  // One password that cannot be protected stops the whole import before the store is touched.
  if (!PrepareForStore(entries)) {
    services_.tips.ShowTip(TipKind::kRefusal, "无法加密，没有导入", 5);
    return;
  }
  if (!WriteImport(number, entries, replace)) {
    services_.tips.ShowTip(TipKind::kRefusal, "分组写不进去，没有导入", 5);
    return;
  }
  services_.tips.ShowTip(TipKind::kOk, (replace ? "已替换为 " : "已导入 ") + Count(adding), 5);
}

bool PhraseLibrary::PrepareForStore(std::vector<PhraseEntry>& entries) {
  // File entries are marked as the editor marks them when their file is missing; passwords are
  // protected as the editor protects them.
  for (PhraseEntry& entry : entries) {
    // Every entry's flag is recomputed, so a flag given in the file is not kept.
    entry.invalid = IsFileKind(entry.kind) && !PathExists(entry.content) ? 1 : 0;
    if (entry.kind != kPasswordInput) continue;
    std::optional<GbText> stored = ProtectPassword(services_.vault, entry.content);
    if (!stored) return false;
    entry.content = std::move(*stored);
  }
  return true;
}

bool PhraseLibrary::WriteImport(int number, const std::vector<PhraseEntry>& entries, bool replace) {
  PhraseGroup& group = EditableGroup(number);
  std::vector<ListRow> rows;
  int count = 0;
  // On replace, rows starts empty, so the list shows only the imported entries.
  if (replace) {
    if (!ReplaceGroupStore(StorePath(number), services_.StorePassword(), entries)) return false;
    // The list fill may have read the store it replaced.
    if (!group.listFilled) group.writtenBeforeFilled = true;
    count = static_cast<int>(entries.size());
  } else {
    // On append, the new rows go after the list's current rows, and the count is the store's
    // record count after appending.
    CreateMissingGroupStores(services_.files.groupStores, services_.StorePassword());
    GroupStore store = OpenGroupStore(number, false);
    if (!store || !store.AppendEntries(entries)) return false;
    rows = services_.widgets.Get(group.list).rows;
    count = store->RecordCount();
  }
  rows.reserve(rows.size() + entries.size());
  for (const PhraseEntry& entry : entries) rows.push_back(RowOfEntry(entry));
  group.entryCount = count;
  services_.widgets.SetRows(group.list, std::move(rows));
  onEntriesChanged(number);
  return true;
}

void PhraseLibrary::WireGroupTransfer() {
  for (int number = 1; number <= kGroupCount; ++number) {
    services_.widgets.On(services_.Control(kExportButtons[number - 1]), EventKind::kClicked,
                         [this, number](const Event&) { ExportGroup(number); });
    services_.widgets.On(services_.Control(kImportButtons[number - 1]), EventKind::kClicked,
                         [this, number](const Event&) { ImportGroup(number); });
  }
  // The box only sets exportPasswords_, which the next export reads.
  const ControlId box = services_.Control("选择框_明文密码");
  services_.widgets.On(box, EventKind::kClicked,
                       [this, box](const Event&) { exportPasswords_ = services_.widgets.Get(box).checked; });
}

}  // namespace quillo
