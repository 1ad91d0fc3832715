/*
 * Scenario tests for what the program does at start with the settings file in its roaming data
 * folder: the keys written on a fresh start, and which stored values for transparency, groups, run
 * mode, hotkeys and theme are taken, corrected or rewritten. Store creates the folder chain one
 * level at a time before writing a single key, so a test can seed settings before Program starts.
 * Other tests split the start into OnCreated and OnShown, or wait on the event loop, to show which
 * work is put off and when the startup timer fires.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"
#include "ui/window_activation.h"
#include "core/storage/file.h"

namespace quillo {
namespace {

using testing::kParkedOnOneMonitor;

using testing::Program;

class WindowStartupTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};

  GbText DataFolder() { return temp.Path() + "\\AppData\\Roaming\\Quillo数据"; }
  GbText SettingsPath() { return DataFolder() + "\\Set up.ini"; }
  void Store(std::string_view section, std::string_view key, std::string_view value) {
    CreateFolder(temp.Path() + "\\AppData");
    CreateFolder(temp.Path() + "\\AppData\\Roaming");
    CreateFolder(DataFolder());
    SettingsFile(SettingsPath()).WriteSetting(section, key, value);
  }
  GbText Stored(std::string_view section, std::string_view key) {
    return SettingsFile(SettingsPath()).ReadSetting(section, key, "<missing>");
  }
};

// A fresh start writes exactly three sections with CRLF line ends, and shows group one in float
// mode with a fully opaque window that does not take the focus.
TEST_F(WindowStartupTest, FreshStartLeavesExactlyTheReplayedKeys) {
  Program program(system);
  ASSERT_TRUE(program.Start());

  const std::string content = ReadWholeFile(SettingsPath()).value_or("");
  EXPECT_EQ(content,
            "[界面设置]\r\n主题色=蓝\r\n"
            "[分组配置]\r\n分组一=1|聊 天|\r\n"
            "[窗口运行方式]\r\n运行方式=0\r\n");
  EXPECT_EQ(program.desktop.window.Alpha(), 255);
  EXPECT_TRUE(program.Get("选择框_分组一").checked);
  EXPECT_EQ(program.Get("选择夹1").currentPage, 1);
  EXPECT_TRUE(program.Get("单选框_悬浮").checked);
  EXPECT_EQ(program.Get("超级按钮_状态").caption, "悬浮");
  EXPECT_TRUE(program.widgets.TrayIcon().shown);
  EXPECT_EQ(program.widgets.TrayIcon().tooltip, kTrayTooltip);
  EXPECT_FALSE(program.desktop.window.OwnWindowTakesFocus());
}

TEST_F(WindowStartupTest, StoredAttachModeFindsTheStoredChatProgramsAtStart) {
  Store("吸附程序", "微信", "1");
  // Run mode 1000 is the attach mode; with 微信 stored as an attach program the mode is kept and the
  // window is parked beside it.
  Store("窗口运行方式", "运行方式", "1000");
  Program program(system);
  ASSERT_TRUE(program.Start());

  EXPECT_TRUE(program.Get("单选框_吸附窗口").checked);
  EXPECT_TRUE(program.Get("选择框_微信").checked);
  EXPECT_EQ(program.desktop.window.OwnWindowPlace().left, kParkedOnOneMonitor);
  EXPECT_FALSE(program.Get("外形框_提示信息").visible);  // no refusal
  EXPECT_EQ(Stored("窗口运行方式", "运行方式"), "1000");
}

TEST_F(WindowStartupTest, StoredBatchGroupShowsItsButtonOnTheFirstGroupShown) {
  Store("分组配置", "妙语连珠", "1");
  Program program(system);
  ASSERT_TRUE(program.Start());
  EXPECT_TRUE(program.Get("选择框_妙语连珠").checked);
  EXPECT_TRUE(program.Get("超级按钮_妙语连珠").visible);
}

TEST_F(WindowStartupTest, StoredTransparencyIsAppliedOnlyForTheExactWord) {
  struct Case {
    const char* stored;
    int alpha;
  };
  // Only "开启" turns on transparency, also with a trailing space; "不开启", empty and "on" all leave
  // alpha at 255, and the box's check follows the alpha.
  for (const Case c : {Case{"开启", 220}, Case{"不开启", 255}, Case{"", 255}, Case{"开启 ", 220},
                       Case{"on", 255}}) {
    SCOPED_TRACE(c.stored);
    testing::TempFolder folder;
    HeadlessSystem machine{folder.Path()};
    Program program(machine);
    machine.registry.clear();
    CreateFolder(folder.Path() + "\\AppData");
    CreateFolder(folder.Path() + "\\AppData\\Roaming");
    CreateFolder(folder.Path() + "\\AppData\\Roaming\\Quillo数据");
    SettingsFile(folder.Path() + "\\AppData\\Roaming\\Quillo数据\\Set up.ini")
        .WriteSetting("界面设置", "开启半透明", c.stored);
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.desktop.window.Alpha(), c.alpha);
    EXPECT_EQ(program.Get("选择框_开启半透明").checked, c.alpha == 220);
  }
}

TEST_F(WindowStartupTest, HotkeyHeldByAnotherProgramLeavesItsSlotEmptyAndExitReleasesTheRest) {
  Store("快捷键", "快捷启用", "开启");
  // F5 is held by another program before start, so registering it fails.
  system.takenHotkeys.insert(Key::kF5);
  Program program(system);
  ASSERT_TRUE(program.Start());

  const HotkeyIds& ids = program.app->delivery.Hotkeys();
  // Slot 4, the fifth, is F5's, and only it has a zero id.
  for (int slot = 0; slot < kHotkeyCount; ++slot) EXPECT_EQ(ids[slot] == 0, slot == 4) << slot;
  EXPECT_TRUE(program.Get("选择框_快捷键").checked);
  EXPECT_EQ(system.takenHotkeys.size(), 11u);  // F5, nine of F1-F10 and the search key

  program.backend.ChooseMenuItem(kTrayExit);
  // Exit releases every hotkey the program registered, and only F5, which it never held, remains
  // taken.
  EXPECT_EQ(system.takenHotkeys, std::set<KeyChord>{Key::kF5});
  EXPECT_FALSE(program.widgets.TrayIcon().shown);
  EXPECT_EQ(program.desktop.window.ExitCode(), 0);
}

TEST_F(WindowStartupTest, NoEnabledGroupAndAnEmptyNameStartsGroupOneAsChat) {
  // Flag 0 with an empty name: with no group enabled, group one is turned on under the default
  // name and the corrected value is written back.
  Store("分组配置", "分组一", "0||");
  Program program(system);
  ASSERT_TRUE(program.Start());

  EXPECT_EQ(program.Get("编辑框_聊一").caption, "聊 天");
  EXPECT_TRUE(program.Get("选择框_分组一").checked);
  EXPECT_EQ(program.Get("选择夹1").currentPage, 1);
  EXPECT_EQ(Stored("分组配置", "分组一"), "1|聊 天|");
}

TEST_F(WindowStartupTest, GroupValuesAreUsedOnlyWhenTheyHoldAFlagAndAName) {
  Store("分组配置", "分组二", "1|售|前|");  // a name with "|": ignored as a whole
  Store("分组配置", "分组三", "1|售 后|");
  Program program(system);
  ASSERT_TRUE(program.Start());

  EXPECT_FALSE(program.Get("选择框_分组二").checked);
  EXPECT_EQ(program.Get("编辑框_聊二").caption, "售 前");  // the name a fresh install offers
  EXPECT_TRUE(program.Get("选择框_分组三").checked);
  EXPECT_EQ(program.Get("选择夹1").currentPage, 3);  // the first enabled group is shown
  EXPECT_EQ(program.Get("超级按钮_聊三").place.left, 4);
  EXPECT_EQ(program.Get("超级按钮_表情").place.left, 52);
}

// What nothing on screen needs waits until the window has shown: the window appears sooner.
TEST_F(WindowStartupTest, TrayIconAndAboutPageCodesWaitUntilTheWindowHasShown) {
  Program program(system);
  // OnCreated alone runs the start up to the window's showing, and the tray icon and both
  // about-page pictures stay empty.
  ASSERT_TRUE(program.app->OnCreated());
  EXPECT_FALSE(program.widgets.TrayIcon().shown);
  EXPECT_TRUE(program.Get("图片框_微信").picture.empty());
  EXPECT_TRUE(program.Get("图片框_支付宝").picture.empty());

  program.app->OnShown();
  EXPECT_TRUE(program.widgets.TrayIcon().shown);
  EXPECT_EQ(program.widgets.TrayIcon().tooltip, kTrayTooltip);
  EXPECT_FALSE(program.Get("图片框_微信").picture.empty());
  EXPECT_FALSE(program.Get("图片框_支付宝").picture.empty());
}

TEST_F(WindowStartupTest, StartupTimerRunsOnceAndCreatesTheProtectedEmoticonStore) {
  Program program(system);
  ASSERT_TRUE(program.app->OnCreated());
  const GbText emoticons = DataFolder() + "\\Icon.edb";
  // The startup timer has not fired at 990 ms and has by 1010 ms; its period is then 0.
  program.desktop.loop.WaitProcessingEvents(990);
  EXPECT_FALSE(PathExists(emoticons));
  program.desktop.loop.WaitProcessingEvents(20);
  ASSERT_TRUE(PathExists(emoticons));
  EXPECT_EQ(program.Get("时钟_启动任务").period, 0);

  // An empty password does not open the new store; the default one does, and its twelfth record
  // holds 12 in field 1 and nothing in field 2.
  EXPECT_FALSE(RecordStore::Open(emoticons, true, ""));
  std::optional<RecordStore> store = RecordStore::Open(emoticons, true, kDefaultStorePassword);
  ASSERT_TRUE(store);
  ASSERT_EQ(store->RecordCount(), 12);
  ASSERT_TRUE(store->GoTo(12));
  EXPECT_EQ(store->ReadInt(1), 12);
  EXPECT_EQ(store->ReadBytes(2), "");

  const auto modified = ReadWholeFile(emoticons);
  // Five more seconds leave the file's bytes unchanged, so the timer does not fire again.
  program.desktop.loop.WaitProcessingEvents(5000);
  EXPECT_EQ(ReadWholeFile(emoticons), modified);
}

TEST_F(WindowStartupTest, AttachModeWithoutChatProgramsFallsBackToFloatWithATip) {
  // Attach mode with no attach program stored falls back to float mode, rewrites the run mode as 0
  // and says why in the tip box.
  Store("窗口运行方式", "运行方式", "1000");
  Program program(system);
  ASSERT_TRUE(program.Start());

  EXPECT_TRUE(program.Get("单选框_悬浮").checked);
  EXPECT_EQ(Stored("窗口运行方式", "运行方式"), "0");
  EXPECT_TRUE(program.Get("外形框_提示信息").visible);
  EXPECT_EQ(program.Get("透明标签_提示信息").caption, "未选择任何吸附程序！");
  EXPECT_EQ(program.Get("透明标签_Okno").caption, "NO");
}

TEST_F(WindowStartupTest, UnknownThemeIsBlueAndRewritten) {
  // An unknown theme is rewritten as blue, and the buttons take blue's colour.
  Store("界面设置", "主题色", "红");
  Program program(system);
  ASSERT_TRUE(program.Start());
  EXPECT_EQ(Stored("界面设置", "主题色"), "蓝");
  EXPECT_EQ(program.Get("超级按钮_聊一").button.normal, 0x9A572Au);
}

}  // namespace
}  // namespace quillo
