// A program started on a data folder whose group stores the test fills first, with helpers to
// read the stores back and to see the tip box's message.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/phrase_data.h"
#include "../support/program.h"
#include "../support/temp_folder.h"
#include "core/storage/settings_file.h"
#include "delivery/clipboard_formats.h"

namespace quillo::testing {

class PhrasesTest : public ::testing::Test {
 protected:
  GbText DataFolder() const { return DataFolderIn(temp.Path()); }
  GbText StorePath(int group) const { return StorePathIn(temp.Path(), group); }

  void MakeDataFolder() { MakeDataFolderIn(temp.Path()); }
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
  void WriteStore(int group, const std::vector<PhraseEntry>& entries) {
    MakeDataFolder();
    ASSERT_TRUE(WriteGroupStore(StorePath(group), entries));
  }
  std::vector<PhraseEntry> ReadStore(int group) const { return ReadGroupStore(StorePath(group)); }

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
