/*
 * Scenario tests for the main window's layout when the program's own window is resized. In each
 * case the page height is the window height minus 65, and controls are sized or placed from it. A
 * collapsed window, only two pixels in one direction, must leave the layout as it was.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

TEST(WindowLayoutTest, HeightChangesFitPagesListsGripTipAndSideButtons) {
  struct Case {
    int windowHeight;
    int pageHeight;
  };
  for (const Case c : {Case{552, 487}, Case{713, 648}, Case{600, 535}}) {
    SCOPED_TRACE(c.windowHeight);
    testing::TempFolder temp;
    HeadlessSystem system{temp.Path()};
    testing::Program program{system};
    ASSERT_TRUE(program.Start());
    Rect place = program.desktop.window.OwnWindowPlace();
    place.height = c.windowHeight;
    program.desktop.window.PlaceOwnWindow(place);

    // The page height: 552 → 487, 713 → 648, 600 → 535.
    const int a = c.pageHeight;
    EXPECT_EQ(program.Get("外形框_主窗口").place.height, c.windowHeight);
    for (const char* name : {"选择夹1", "GroupList1", "GroupList3", "外形框3", "外形框5"}) {
      EXPECT_EQ(program.Get(name).place.height, a) << name;
    }
    // The settings pages lie below the settings panel's three page buttons.
    for (const char* name : {"选择夹2", "外形框1", "外形框_支持程序", "外形框6"}) {
      EXPECT_EQ(program.Get(name).place.height, a - 45) << name;
    }
    // A one-pixel-tall button, 302 wide, on the window's last row: for 552 its top is 551.
    EXPECT_EQ(program.Get("图形按钮1").place, (Rect{0, c.windowHeight - 1, 302, 1}));
    // Integer halving: 487 / 2 puts the tip box's top at 243.
    EXPECT_EQ(program.Get("外形框_提示信息").place.top, a / 2);
    EXPECT_EQ(program.Get("超级按钮_编辑").place.top, a + 26);
    EXPECT_EQ(program.Get("超级按钮_清除内容").place.top, a - 10);
    EXPECT_EQ(program.Get("超级按钮_妙语连珠").place.top, a - 46);
    EXPECT_EQ(program.Get("外形框9").place.top, a - 96);
    EXPECT_EQ(program.Get("编辑框_快回语录").place.height, a - 228);
    EXPECT_EQ(program.Get("标签_占位符").place.top, a - 122);
  }
}

TEST(WindowLayoutTest, CollapsedWindowLeavesTheLayoutAlone) {
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  ASSERT_TRUE(program.Start());
  const Rect before = program.Get("选择夹1").place;
  // A height that would lay the panel out again, were the window not collapsed.
  program.desktop.window.PlaceOwnWindow({0, 100, 2, 700});
  EXPECT_EQ(program.Get("选择夹1").place, before);
  // Two pixels tall, this time, with the same outcome.
  program.desktop.window.PlaceOwnWindow({0, 100, 304, 2});
  EXPECT_EQ(program.Get("选择夹1").place, before);
}

}  // namespace
}  // namespace quillo
