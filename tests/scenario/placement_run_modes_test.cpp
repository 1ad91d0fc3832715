/*
 * Scenario tests for the three run modes and every control that switches or shows them: the
 * radios, the tray menu items, the 超级按钮_状态 chooser, the tray icon and the minimize button. After a
 * switch, ExpectMode checks that Mode(), the radio and tray item at each index, the status caption
 * and the stored code all agree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

class RunModeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()); }

  // Every mirror of the mode agrees with `mode`, and the stored code with it.
  void ExpectMode(RunMode mode, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(program.app->placement.Mode(), mode);
    // Index i names the same mode in modes, radios and the tray menu, so the tray items are
    // expected in the order float, edge hide, attach.
    const bool modes[] = {mode == RunMode::kFloat, mode == RunMode::kEdgeHide, mode == RunMode::kAttach};
    const char* radios[] = {"单选框_悬浮", "单选框_靠边隐藏", "单选框_吸附窗口"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(program.Get(radios[i]).checked, modes[i]) << radios[i];
      EXPECT_EQ(program.widgets.TrayIcon().menu[i].checked, modes[i]) << "tray item " << i;
    }
    const char* caption = mode == RunMode::kFloat ? "悬浮" : mode == RunMode::kEdgeHide ? "收缩" : "吸附";
    EXPECT_EQ(program.Get("超级按钮_状态").caption, caption);
    // Codes as stored under 窗口运行方式/运行方式: 0 for float, 2000 for edge hide, 1000 for attach.
    const char* code = mode == RunMode::kFloat ? "0" : mode == RunMode::kEdgeHide ? "2000" : "1000";
    EXPECT_EQ(program.app->settings.ReadSetting("窗口运行方式", "运行方式"), code);
  }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  HeadlessDesktop& desktop = program.desktop;
};

TEST_F(RunModeTest, EveryEntryPointSwitchesTheModeAndEveryMirrorFollows) {
  // A chat program is ticked first, since attach is refused without one and falls back to float.
  program.backend.Click("选择框_腾讯QQ");
  HeadlessWidgets& backend = program.backend;
  struct Case {
    const char* entry;
    std::function<void()> act;
    RunMode mode;
  };
  // The cases run in order, each starting from the mode the one before left; the tray icon click
  // and the minimize button both end in float.
  const Case cases[] = {
      {"edge-hide radio", [&] { backend.Click("单选框_靠边隐藏"); }, RunMode::kEdgeHide},
      {"attach radio", [&] { backend.Click("单选框_吸附窗口"); }, RunMode::kAttach},
      {"float radio", [&] { backend.Click("单选框_悬浮"); }, RunMode::kFloat},
      {"tray edge hide", [&] { backend.ChooseMenuItem(kTrayEdgeHide); }, RunMode::kEdgeHide},
      {"tray attach", [&] { backend.ChooseMenuItem(kTrayAttach); }, RunMode::kAttach},
      {"tray float", [&] { backend.ChooseMenuItem(kTrayFloat); }, RunMode::kFloat},
      {"chooser attach", [&] { backend.Click("超级按钮_状态"); backend.Click("超级按钮_吸附"); }, RunMode::kAttach},
      {"tray icon click", [&] { backend.ClickTrayIcon(); }, RunMode::kFloat},
      {"chooser edge hide", [&] { backend.Click("超级按钮_状态"); backend.Click("超级按钮_收缩"); }, RunMode::kEdgeHide},
      {"chooser float", [&] { backend.Click("超级按钮_状态"); backend.Click("超级按钮_悬浮"); }, RunMode::kFloat},
      {"×", [&] { backend.Click("单选框_吸附窗口"); backend.Click("超级按钮_最小化"); }, RunMode::kFloat},
  };
  for (const Case& c : cases) {
    c.act();
    ExpectMode(c.mode, c.entry);
    EXPECT_FALSE(program.Get("外形框_状态").visible) << c.entry;
  }
}

TEST_F(RunModeTest, AttachWithoutAChatProgramFloatsWithARefusal) {
  program.backend.Click("单选框_靠边隐藏");
  program.backend.Click("单选框_吸附窗口");
  ExpectMode(RunMode::kFloat, "refused");
  EXPECT_TRUE(program.Get("外形框_提示信息").visible);
  EXPECT_EQ(program.Get("透明标签_提示信息").caption, "未选择任何吸附程序！");
}

TEST_F(RunModeTest, TheChooserClosesByItselfAfterFiveSeconds) {
  EXPECT_EQ(program.Get("标签_软件名").place.left, 48);
  // Opening the chooser shifts the name label from 48 to 2, and closing it moves the label back.
  program.backend.Click("超级按钮_状态");
  EXPECT_TRUE(program.Get("外形框_状态").visible);
  EXPECT_EQ(program.Get("标签_软件名").place.left, 2);
  // The chooser is still open at 4900 ms and gone by 5100 ms, with its timer stopped.
  desktop.loop.WaitProcessingEvents(4900);
  EXPECT_TRUE(program.Get("外形框_状态").visible);
  desktop.loop.WaitProcessingEvents(200);
  EXPECT_FALSE(program.Get("外形框_状态").visible);
  EXPECT_EQ(program.Get("标签_软件名").place.left, 48);
  EXPECT_EQ(program.Get("时钟_关闭状态").period, 0);
  ExpectMode(RunMode::kFloat, "unchanged");
}

TEST_F(RunModeTest, CrossHidesTheWindowUntilTheTrayBringsItBack) {
  program.backend.Click("选择框_腾讯QQ");
  desktop.window.PlaceOwnWindow({300, 40, 304, 552});
  program.backend.Click("超级按钮_最小化");
  EXPECT_FALSE(desktop.window.OwnWindowVisible());
  // Clicking the tray icon shows the window again at the place it had before it was hidden.
  program.backend.ClickTrayIcon();
  EXPECT_TRUE(desktop.window.OwnWindowVisible());
  EXPECT_EQ(desktop.window.OwnWindowPlace(), (Rect{300, 40, 304, 552}));

  // Attach from the tray keeps the window hidden.
  program.backend.Click("超级按钮_最小化");
  program.backend.ChooseMenuItem(kTrayAttach);
  ExpectMode(RunMode::kAttach, "tray attach while hidden");
  EXPECT_FALSE(desktop.window.OwnWindowVisible());
  // Edge hide, unlike attach, shows the hidden window.
  program.backend.ChooseMenuItem(kTrayEdgeHide);
  EXPECT_TRUE(desktop.window.OwnWindowVisible());
}

TEST_F(RunModeTest, TheTopmostTimerRaisesTheWindowEveryFifteenSeconds) {
  const int before = desktop.window.TopmostCalls();
  // Thirty seconds at one raise per 15 s gives two more topmost calls.
  desktop.loop.WaitProcessingEvents(30000);
  EXPECT_EQ(desktop.window.TopmostCalls(), before + 2);
}

}  // namespace
}  // namespace quillo
