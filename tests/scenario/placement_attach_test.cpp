/*
 * Scenario tests for attach mode, in which the program's own window docks against the right side
 * of an accepted chat window in front, follows it, and parks off-screen when the front window is
 * rejected. SetUp registers fake windows with titles, programs, rectangles and classes in
 * HeadlessSystem, then starts the program. Each test ticks a chat-program box before the attach
 * radio, sets system.foreground, advances the event loop and reads the own window's place. Judging
 * and moving happen on separate 20 ms ticks, so a docked place can only be expected after two
 * ticks.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

using testing::kParkedOnOneMonitor;

// Handles for the windows SetUp registers; 0x2222 and 0x3333, used further down, are never
// registered, so they act as unknown windows.
constexpr WindowRef kQQChat = 0x1001;
constexpr WindowRef kQQPanel = 0x1002;
constexpr WindowRef kWeChatSettings = 0x1003;
constexpr WindowRef kWeChatChat = 0x1004;
constexpr WindowRef kLowChat = 0x1005;

class AttachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system.windows[kQQChat] = {"张三", "QQ.exe", {100, 50, 700, 600}};
    system.windowClasses[kQQChat] = "TXGuiFoundation";
    system.windows[kQQPanel] = {"QQ", "QQ.exe", {900, 50, 280, 700}};
    system.windows[kWeChatSettings] = {"设置", "WeChat.exe", {200, 100, 500, 500}};
    system.windows[kWeChatChat] = {"李四", "WeChat.exe", {200, 100, 600, 600}};
    system.windowClasses[kWeChatChat] = "WeChatMainWndForPC";
    // Same program and class as kQQChat but only 449 high, which the tests expect to be rejected
    // while 600 is accepted.
    system.windows[kLowChat] = {"王五", "QQ.exe", {100, 50, 700, 449}};
    system.windowClasses[kLowChat] = "TXGuiFoundation";
    ASSERT_TRUE(program.Start());
  }

  // Brings a window to the front and lets the 20 ms timer judge it and then act on it.
  void Front(WindowRef window) {
    system.foreground = window;
    desktop.loop.WaitProcessingEvents(60);
  }
  Rect Place() { return desktop.window.OwnWindowPlace(); }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  HeadlessDesktop& desktop = program.desktop;
};

TEST_F(AttachTest, DocksBesideAnAcceptedQQWindowAndFollowsIt) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  EXPECT_EQ(Place().left, kParkedOnOneMonitor);
  EXPECT_EQ(program.app->settings.ReadSetting("吸附程序", "腾讯QQ"), "1");

  system.foreground = kQQChat;
  desktop.loop.WaitProcessingEvents(20);  // judged, not yet moved
  EXPECT_EQ(Place().left, kParkedOnOneMonitor);
  desktop.loop.WaitProcessingEvents(20);
  // Docked flush at the chat window's right edge: left 100 + 700 = 800, top 50 and height 600 are
  // copied, and the width stays 304.
  EXPECT_EQ(Place(), (Rect{800, 50, 304, 600}));
  // The new height lays the panel out again.
  EXPECT_EQ(program.Get("GroupList1").place.height, 535);

  // A moved and resized chat window is picked up on the next tick: 300 + 600 = 900, top 80, height
  // 713, and the list grows to 713 - 65 = 648, just as 600 gave 535.
  system.windows[kQQChat].rectangle = {300, 80, 600, 713};
  desktop.loop.WaitProcessingEvents(20);
  EXPECT_EQ(Place(), (Rect{900, 80, 304, 713}));
  EXPECT_EQ(program.Get("GroupList1").place.height, 648);
}

TEST_F(AttachTest, OtherClassesDockSevenPixelsInsideTheBorder) {
  program.backend.Click("选择框_微信");
  program.backend.Click("单选框_吸附窗口");
  Front(kWeChatChat);
  // The WeChat chat class docks 7 px inside on three sides: 200 + 600 - 7 = 793, 100 + 7 = 107,
  // 600 - 14 = 586.
  EXPECT_EQ(Place(), (Rect{793, 107, 304, 586}));
}

TEST_F(AttachTest, RejectedWindowsAndTheOwnWindowPark) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("选择框_微信");
  program.backend.Click("单选框_吸附窗口");
  struct Case {
    const char* name;
    WindowRef window;
  };
  for (const Case c : {Case{"QQ main panel", kQQPanel}, Case{"WeChat settings", kWeChatSettings},
                       Case{"449 high", kLowChat}, Case{"own window", desktop.window.OwnWindow()},
                       Case{"unknown window", 0x2222}}) {
    // Each case starts docked at 800, so a move to the parked left shows the rejection rather than
    // an unchanged place.
    Front(kQQChat);
    ASSERT_EQ(Place().left, 800) << c.name;
    Front(c.window);
    EXPECT_EQ(Place().left, kParkedOnOneMonitor) << c.name;
    EXPECT_EQ(Place().top, 50) << c.name;  // parking moves the left only
  }
}

TEST_F(AttachTest, AWindowIsJudgedOnceUntilTheChoiceChanges) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  Front(kLowChat);
  // Enlarged later, the low window stays rejected, and is not read again.
  system.windows[kLowChat].rectangle.height = 600;
  // The counters are taken after the enlargement, so any re-read of the cached rejection's title
  // or program would raise them.
  const int titleReads = desktop.others.TitleReads();
  const int lookups = desktop.others.ProgramLookups();
  desktop.loop.WaitProcessingEvents(1000);
  EXPECT_EQ(Place().left, kParkedOnOneMonitor);
  EXPECT_EQ(desktop.others.TitleReads(), titleReads);
  EXPECT_EQ(desktop.others.ProgramLookups(), lookups);

  // Any chat-program box clears both lists: judged again, now accepted.
  program.backend.Click("选择框_钉钉");
  desktop.loop.WaitProcessingEvents(40);
  EXPECT_EQ(Place(), (Rect{800, 50, 304, 600}));
  EXPECT_EQ(desktop.others.TitleReads(), titleReads + 1);
}

TEST_F(AttachTest, UncheckingQQWhileDockedParksAtTheNextJudgement) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("选择框_微信");
  program.backend.Click("单选框_吸附窗口");
  Front(kQQChat);
  ASSERT_EQ(Place().left, 800);
  program.backend.Click("选择框_腾讯QQ");
  EXPECT_EQ(program.app->settings.ReadSetting("吸附程序", "腾讯QQ"), "0");
  desktop.loop.WaitProcessingEvents(40);
  EXPECT_EQ(Place().left, kParkedOnOneMonitor);
}

TEST_F(AttachTest, NothingMovesWhileTheEditorPageShows) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  program.app->pages.Show(kEditorPage);
  // With the editor page showing, the timer leaves the window parked even though an accepted chat
  // is in front.
  Front(kQQChat);
  EXPECT_EQ(Place().left, kParkedOnOneMonitor);
  program.app->pages.Show(kSettingsPage);
  Front(kQQChat);
  EXPECT_EQ(Place().left, 800);
  program.app->pages.Show(kEditorPage);
  // With its own window in front on the editor page, the docked window neither parks nor moves.
  Front(desktop.window.OwnWindow());
  EXPECT_EQ(Place().left, 800);
}

TEST_F(AttachTest, PausedTimersLeaveADialogInFront) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  Front(kQQChat);
  // While the timers are paused, an unknown window in front does not park the docked window; after
  // resuming, the same front window parks it.
  program.app->placement.PausePlacementTimers();
  Front(0x3333);  // the dialog
  EXPECT_EQ(Place().left, 800);
  program.app->placement.ResumePlacementTimers();
  Front(0x3333);
  EXPECT_EQ(Place().left, kParkedOnOneMonitor);
}

TEST_F(AttachTest, LeavingAttachModeCentresAParkedWindowAndKeepsADockedOne) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  program.backend.Click("单选框_悬浮");
  EXPECT_EQ(Place(), (Rect{488, 124, 304, 552}));  // centred on 1280 x 800

  program.backend.Click("单选框_吸附窗口");
  Front(kQQChat);
  program.backend.Click("单选框_悬浮");
  EXPECT_EQ(Place(), (Rect{800, 50, 304, 600}));
  // Floating, the panel no longer follows the chat window.
  system.windows[kQQChat].rectangle.left = 0;
  desktop.loop.WaitProcessingEvents(100);
  EXPECT_EQ(Place().left, 800);
}

TEST(AttachStartTest, AttachStoredDocksAtTheNextStart) {
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  system.windows[kQQChat] = {"张三", "QQ.exe", {100, 50, 700, 600}};
  system.windowClasses[kQQChat] = "TXGuiFoundation";
  {
    testing::Program first{system};
    ASSERT_TRUE(first.Start());
    first.backend.Click("选择框_腾讯QQ");
    first.backend.Click("单选框_吸附窗口");
    first.backend.ChooseMenuItem(kTrayExit);
  }
  // Both programs share one HeadlessSystem and temp folder, so the second reads the run mode and
  // chat-program choice the first stored; the named events the first left behind are cleared
  // before the second starts.
  system.namedEvents.clear();
  system.foreground = kQQChat;
  testing::Program second{system};
  ASSERT_TRUE(second.Start());
  EXPECT_TRUE(second.Get("单选框_吸附窗口").checked);
  EXPECT_TRUE(second.Get("选择框_腾讯QQ").checked);
  second.desktop.loop.WaitProcessingEvents(40);
  EXPECT_EQ(second.desktop.window.OwnWindowPlace(), (Rect{800, 50, 304, 600}));
}

TEST_F(AttachTest, ParksBeyondEveryMonitorEvenOneLeftOfThePrimaryAndFloatBringsItBack) {
  // A second monitor left of the primary would show a window parked at a fixed offset, so the
  // parked left must clear every monitor.
  system.monitors = {{0, 0, 1280, 800}, {-1920, 0, 1920, 1080}};
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  Front(kWeChatSettings);
  EXPECT_EQ(Place().left, -1920 - 800);  // at -800 the left monitor would show it
  EXPECT_FALSE(ShownOnSomeMonitor(Place(), system.monitors, 1));

  program.backend.Click("单选框_悬浮");
  // Float centres on the primary monitor: (1280 - 304) / 2 = 488.
  EXPECT_EQ(Place().left, (1280 - 304) / 2);
}

}  // namespace
}  // namespace quillo
