/*
 * Checks where the start-up window lands on several screens and work areas. Its width is 304. Its
 * height is 552 on screens up to 800 high and 713 on taller ones, then cut to the work-area
 * height. It is centred in the work area with integer division.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

TEST(StartHeightTest, WindowOpensCentredInTheWorkAreaAndNeverTallerThanIt) {
  struct Case {
    const char* screen;
    ScreenSize size;
    Rect workArea;
    Rect expected;
  };
  // Example, taskbar on the left: left is 62 + (1858 - 304) / 2 = 839 and top is (1080 - 713) / 2
  // = 183. On 1440x900 the 713 height is cut to the 700-high work area, so top stays at 200.
  const Case cases[] = {
      {"1366x768, taskbar below", {1366, 768}, {0, 0, 1366, 728}, {531, 88, 304, 552}},
      {"1280x720 (1920x1080 at 150%)", {1280, 720}, {0, 0, 1280, 680}, {488, 64, 304, 552}},
      {"800 high is still short", {1280, 800}, {0, 0, 1280, 760}, {488, 104, 304, 552}},
      {"1024x600, work area below 552", {1024, 600}, {0, 0, 1024, 540}, {360, 0, 304, 540}},
      {"1920x1080, taskbar below", {1920, 1080}, {0, 0, 1920, 1040}, {808, 163, 304, 713}},
      {"1920x1080, taskbar on the left", {1920, 1080}, {62, 0, 1858, 1080}, {839, 183, 304, 713}},
      {"1440x900, tall bar on top", {1440, 900}, {0, 200, 1440, 700}, {568, 200, 304, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    testing::TempFolder temp;
    HeadlessSystem system{temp.Path()};
    system.screen = c.size;
    system.workArea = c.workArea;
    testing::Program program{system};
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.desktop.window.OwnWindowPlace(), c.expected);
    EXPECT_EQ(program.Get("外形框_主窗口").place.height, c.expected.height);
  }
}

}  // namespace
}  // namespace quillo
