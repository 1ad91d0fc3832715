/*
 * Scenario tests for the sizing grip 图形按钮1: a left-button press on it starts a window resize whose
 * result DragNextSizingBy sets beforehand, and the layout follows the new height. A last test
 * checks that resetting the display name stores the default.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

class GripTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()); }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  HeadlessDesktop& desktop = program.desktop;
};

TEST_F(GripTest, DraggingTheGripDownGrowsTheWindowAndTheLists) {
  ASSERT_EQ(desktop.window.OwnWindowPlace().height, 552);
  desktop.window.DragNextSizingBy(100);
  program.backend.LeftButtonDown("图形按钮1");
  EXPECT_EQ(desktop.window.OwnWindowPlace().height, 652);
  // The lists take the whole height change, and the one-pixel grip moves to the new bottom row at
  // 652 - 1 = 651.
  EXPECT_EQ(program.Get("GroupList1").place.height, 487 + 100);
  EXPECT_EQ(program.Get("图形按钮1").place, (Rect{0, 651, 302, 1}));
}

TEST_F(GripTest, TheWindowStopsAtTheLowestHeightTheLayoutAllows) {
  desktop.window.DragNextSizingBy(-500);
  program.backend.LeftButtonDown("图形按钮1");
  // A drag far below the minimum stops at kMinimumWindowHeight, and the reply edit box keeps its
  // smallest height of 32.
  EXPECT_EQ(desktop.window.OwnWindowPlace().height, kMinimumWindowHeight);
  EXPECT_EQ(program.Get("编辑框_快回语录").place.height, 32);
  // Lower still by other means, the controls keep the smallest layout.
  Rect place = desktop.window.OwnWindowPlace();
  place.height = 200;
  // Placing the window lower than the minimum by other means still lays the controls out for
  // kMinimumWindowHeight.
  desktop.window.PlaceOwnWindow(place);
  EXPECT_EQ(program.Get("编辑框_快回语录").place.height, 32);
  EXPECT_EQ(program.Get("GroupList2").place.height, kMinimumWindowHeight - 65);
}

TEST_F(GripTest, TheRightButtonDoesNotSize) {
  desktop.window.DragNextSizingBy(100);
  program.backend.RightButtonDown("图形按钮1", 0, 0);
  EXPECT_EQ(desktop.window.OwnWindowPlace().height, 552);
}

TEST(DisplayNameResetTest, ResetStoresTheDefaultNameEvenWhenItIsShownAlready) {
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  ASSERT_TRUE(program.Start());
  ASSERT_EQ(program.Get("编辑框_更改软件名").caption, "[Quillo] VIP旗舰版");
  program.backend.Click("超级按钮_软件名称");
  EXPECT_EQ(program.Get("标签_软件名").caption, "[Quillo] VIP旗舰版");
  EXPECT_EQ(program.app->settings.ReadSetting("界面设置", "软件名称"), "[Quillo] VIP旗舰版");
}

}  // namespace
}  // namespace quillo
