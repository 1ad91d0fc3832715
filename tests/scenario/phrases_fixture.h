// A program started on a data folder whose group stores the test fills first, with helpers to
// read the stores back and to see the tip box's message.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/program.h"
#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "core/storage/settings_file.h"
#include "delivery/clipboard_formats.h"

namespace quillo::testing {

struct StoredEntry {
  std::int32_t invalid = 0;
  std::int32_t kind = 0;
  GbText comment;
  GbText content;
  bool operator==(const StoredEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StoredEntry& entry) {
  return out << "{" << entry.invalid << ", " << entry.kind << ", " << GbToUtf8(entry.comment)
             << ", " << GbToUtf8(entry.content) << "}";
}

// A text reply whose comment and content are both `text`.
inline StoredEntry Reply(std::string_view text) { return {0, 0, GbText(text), GbText(text)}; }

class PhrasesTest : public ::testing::Test {
 protected:
  GbText DataFolder() const { return temp.Path() + "\\AppData\\Roaming\\Quillo数据"; }
  GbText StorePath(int group) const {
    static constexpr const char* kNames[] = {"\\Data.edb", "\\Data2.edb", "\\Data3.edb"};
    return DataFolder() + kNames[group - 1];
  }

  void MakeDataFolder() {
    CreateFolder(temp.Path() + "\\AppData");
    CreateFolder(temp.Path() + "\\AppData\\Roaming");
    CreateFolder(DataFolder());
  }
  void Setting(std::string_view section, std::string_view key, std::string_view value) {
    MakeDataFolder();
    SettingsFile(DataFolder() + "\\Set up.ini").WriteSetting(section, key, value);
  }
  // What another program copied.
  void CopyText(std::string_view text) { system.clipboard.Put(TextFormats(GbText(text))); }
  // All three groups on, named as on a fresh install.
  void EnableAllGroups() {
    Setting("分组配置", "分组一", "1|聊 天|");
    Setting("分组配置", "分组二", "1|售 前|");
    Setting("分组配置", "分组三", "1|售 后|");
  }
  void WriteStore(int group, const std::vector<StoredEntry>& entries) {
    MakeDataFolder();
    ASSERT_TRUE(RecordStore::Create(StorePath(group), PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(StorePath(group), false, "");
    ASSERT_TRUE(store);
    std::vector<Record> records;
    for (const StoredEntry& e : entries) records.push_back({e.invalid, e.kind, e.comment, e.content});
    if (!records.empty()) {
      ASSERT_TRUE(store->AppendAll(records));
    }
    ASSERT_TRUE(store->SetPassword(kDefaultStorePassword));
  }
  std::vector<StoredEntry> ReadStore(int group) const {
    std::optional<RecordStore> store = RecordStore::Open(StorePath(group), true, kDefaultStorePassword);
    std::vector<StoredEntry> entries;
    if (!store) return entries;
    for (const Record& r : store->ReadAll().value_or(std::vector<Record>{})) {
      entries.push_back({std::get<std::int32_t>(r[0]), std::get<std::int32_t>(r[1]),
                         std::get<std::string>(r[2]), std::get<std::string>(r[3])});
    }
    return entries;
  }

  void Start() {
    program = std::make_unique<Program>(system);
    ASSERT_TRUE(program->Start());
  }
  // Starts with the lists' fill read but not yet shown, as on a slow machine with large
  // groups; ArriveListFill() shows it.
  void StartBeforeTheListFillArrives() {
    program = std::make_unique<Program>(system);
    program->desktop.loop.HoldPosts(true);
    ASSERT_TRUE(program->Start());
  }
  void ArriveListFill() {
    desktop().loop.HoldPosts(false);
    desktop().loop.ProcessPendingEvents();
  }
  // Ends the running program and starts it again on the same data.
  void Restart() {
    program.reset();
    system.namedEvents.clear();
    Start();
  }

  Widgets& widgets() { return program->widgets; }
  HeadlessWidgets& user() { return program->backend; }
  HeadlessDesktop& desktop() { return program->desktop; }
  Application& app() { return *program->app; }
  const Control& Get(std::string_view name) { return program->Get(name); }
  const std::vector<ListRow>& Rows(int group) { return Get("GroupList" + std::to_string(group)).rows; }
  bool Shown(std::string_view name) { return widgets().IsShown(widgets().Find(name)); }
  bool Activatable() { return desktop().window.OwnWindowTakesFocus(); }

  // The tip box's message as "OK 保存成功！ 2" (status, text, seconds), or "" when none shows;
  // the box is closed afterwards, so each message is seen once.
  std::string TakeTip() {
    const ControlId box = widgets().Find("外形框_提示信息");
    if (!widgets().Get(box).visible) return "";
    widgets().SetVisible(box, false);
    return Get("透明标签_Okno").caption + " " + Get("透明标签_提示信息").caption + " " +
           Get("透明标签_提示信息倒计时").caption;
  }

  TempFolder temp;
  HeadlessSystem system{temp.Path()};
  std::unique_ptr<Program> program;
};

}  // namespace quillo::testing
