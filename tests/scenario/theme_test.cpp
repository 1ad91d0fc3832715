/*
 * Starts the full program headless and clicks the appearance controls. It checks that the green
 * theme recolours buttons, lists and the status frame, that the semi-transparency box toggles
 * window alpha, and that the display name follows its edit and reset button. Each choice is
 * written to the settings.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

class AppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()); }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
};

TEST_F(AppearanceTest, GreenColoursBothButtonSetsTheDeleteButtonAndTheListsAndIsStored) {

  program.backend.Click("超级按钮_主题绿");

  const ButtonColors groupOne = program.Get("超级按钮_聊一").button;
  EXPECT_EQ(groupOne.normal, 0x477422u);
  EXPECT_EQ(groupOne.hot, 0x679443u);
  const ButtonColors cross = program.Get("超级按钮_叉1").button;
  // The cross buttons take the group buttons' two colours the other way round, with normal and hot
  // swapped.
  EXPECT_EQ(cross.normal, 0x679443u);
  EXPECT_EQ(cross.hot, 0x477422u);
  EXPECT_EQ(program.Get("超级按钮_删除").button.hot, 0x0000FFu);
  EXPECT_EQ(program.Get("GroupList2").text, 0x477422u);
  EXPECT_EQ(program.Get("外形框_状态").fill, 0x679443u);
  EXPECT_EQ(program.app->settings.ReadSetting("界面设置", "主题色"), "绿");
  // Every tag of both sets is a themed button.
  for (int tag : {301, 333, 351, 365}) {
    // Each tag is resolved to its control id, then to its name, then to the themed control's
    // colours.
    EXPECT_NE(program.Get(program.widgets.Get(program.widgets.FindByTag(tag)).name).button.normal,
              kDefaultColor) << tag;
  }
}

TEST_F(AppearanceTest, SemiTransparencyBoxSwitchesAlphaAndLeavesTheWindowNonActivating) {

  program.backend.Click("选择框_开启半透明");
  // Alpha is 220 when on and 255, fully opaque, when off, and the window still takes no focus.
  EXPECT_EQ(program.desktop.window.Alpha(), 220);
  EXPECT_FALSE(program.desktop.window.OwnWindowTakesFocus());
  EXPECT_EQ(program.app->settings.ReadSetting("界面设置", "开启半透明"), "开启");

  program.backend.Click("选择框_开启半透明");
  EXPECT_EQ(program.desktop.window.Alpha(), 255);
  EXPECT_EQ(program.app->settings.ReadSetting("界面设置", "开启半透明"), "不开启");
}

TEST_F(AppearanceTest, DisplayNameFollowsTheEditAndTheResetButton) {
  // Title and edit start on the same default name.
  EXPECT_EQ(program.Get("标签_软件名").caption, "[Quillo] VIP旗舰版");
  EXPECT_EQ(program.Get("编辑框_更改软件名").caption, "[Quillo] VIP旗舰版");

  program.backend.Type("编辑框_更改软件名", "小助手");
  EXPECT_EQ(program.Get("标签_软件名").caption, "小助手");
  EXPECT_EQ(program.app->settings.ReadSetting("界面设置", "软件名称"), "小助手");

  // The reset button puts the default name back in both the title label and the edit.
  program.backend.Click("超级按钮_软件名称");
  EXPECT_EQ(program.Get("标签_软件名").caption, "[Quillo] VIP旗舰版");
  EXPECT_EQ(program.Get("编辑框_更改软件名").caption, "[Quillo] VIP旗舰版");
}

}  // namespace
}  // namespace quillo
