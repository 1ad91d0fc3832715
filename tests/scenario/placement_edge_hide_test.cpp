/*
 * Scenario tests for edge-hide mode on a 1920 x 1080 screen, with the pointer parked away at
 * (1000, 1000). A drag that leaves the window against an outer screen edge arms the 时钟_靠边隐藏 timer
 * with a 1000 ms period. When the timer fires with the pointer elsewhere, the window shrinks to a
 * 2 px strip on that edge and the 外形框_主窗口 panel shifts inside it. Moving the pointer onto the
 * strip restores the full window, clamped to the edge.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

using testing::kParkedOnOneMonitor;

class EdgeHideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system.screen = {1920, 1080};
    ASSERT_TRUE(program.Start());
    program.backend.MovePointerTo(1000, 1000);  // away from the window
  }

  // The user drags the window to `place`; the pointer stays where it is.
  void DragTo(const Rect& place) { desktop.window.PlaceOwnWindow(place); }
  Rect Place() { return desktop.window.OwnWindowPlace(); }
  Rect Panel() { return program.Get("外形框_主窗口").place; }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  HeadlessDesktop& desktop = program.desktop;
};

TEST_F(EdgeHideTest, CollapsesAtTheEdgeWhenThePointerIsAwayAndRevealsOnTouch) {
  struct Case {
    const char* name;
    Rect dragged;
    Rect strip;
    Rect panel;  // while collapsed
    ScreenPoint touch;
    Rect revealed;
  };
  // In the right case 1700 + 304 passes 1920, so the strip starts at 1920 - 2 = 1918 and the
  // reveal puts the window flush at 1920 - 304 = 1616; a window that overhangs the left or top
  // comes back at 0, and the corner case picks the left edge over the top.
  const Case cases[] = {
      {"left -30", {-30, 200, 304, 713}, {0, 200, 2, 713}, {2, 0, 304, 713}, {0, 500}, {0, 200, 304, 713}},
      {"right of 1920", {1700, 200, 304, 713}, {1918, 200, 2, 713}, {2, 0, 304, 713}, {1919, 500}, {1616, 200, 304, 713}},
      {"top", {100, -5, 304, 713}, {100, 0, 304, 2}, {0, 2, 304, 713}, {200, 0}, {100, 0, 304, 713}},
      {"top-left corner", {0, 0, 304, 713}, {0, 0, 2, 713}, {2, 0, 304, 713}, {1, 300}, {0, 0, 304, 713}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first floats and drags to a central place, which clears whatever the previous case
    // left, before choosing edge hide.
    program.backend.Click("单选框_悬浮");
    DragTo({500, 200, 304, 713});
    program.backend.Click("单选框_靠边隐藏");
    DragTo(c.dragged);
    // At 999 ms the timer has not fired; the next millisecond collapses the window and stops the
    // timer.
    desktop.loop.WaitProcessingEvents(999);
    EXPECT_EQ(Place(), c.dragged);
    desktop.loop.WaitProcessingEvents(1);
    EXPECT_EQ(Place(), c.strip);
    EXPECT_EQ(Panel(), c.panel);
    EXPECT_EQ(program.Get("时钟_靠边隐藏").period, 0);

    program.backend.MovePointerTo(c.touch.x, c.touch.y);
    EXPECT_EQ(Place(), c.revealed);
    EXPECT_EQ(Panel(), (Rect{0, 0, 304, 713}));
    // Hides again about a second after the pointer has left.
    program.backend.MovePointerTo(1000, 1000);
    desktop.loop.WaitProcessingEvents(1000);
    EXPECT_EQ(Place(), c.strip);
    // Reveal and move away again, so the next case starts from a full-size window with the pointer
    // clear.
    program.backend.MovePointerTo(c.touch.x, c.touch.y);
    program.backend.MovePointerTo(1000, 1000);
  }
}

TEST_F(EdgeHideTest, NeverCollapsesUnderThePointerOrOnTheEditorPage) {
  program.backend.Click("单选框_靠边隐藏");
  DragTo({-30, 200, 304, 713});
  // The outermost column of the window: x = right.
  desktop.others.SetPointer({274, 500});
  // At x = -30 + 304 = 274 the pointer still counts as over the window, so three seconds pass
  // without a collapse.
  desktop.loop.WaitProcessingEvents(3000);
  EXPECT_EQ(Place().width, 304);

  desktop.others.SetPointer({1000, 1000});
  program.app->pages.Show(kEditorPage);
  desktop.loop.WaitProcessingEvents(3000);
  EXPECT_EQ(Place().width, 304);
  program.app->pages.Show(kSettingsPage);
  // Back on the settings page, the armed timer collapses the window within one period.
  desktop.loop.WaitProcessingEvents(1000);
  EXPECT_EQ(Place().width, 2);
}

TEST_F(EdgeHideTest, MovingAwayFromTheEdgesDisarmsAndFloatIgnoresEdges) {
  program.backend.Click("单选框_靠边隐藏");
  DragTo({-30, 200, 304, 713});
  EXPECT_EQ(program.Get("时钟_靠边隐藏").period, 1000);
  DragTo({400, 200, 304, 713});
  // Moving the window off every edge sets the period to 0, so the window stays full size.
  EXPECT_EQ(program.Get("时钟_靠边隐藏").period, 0);
  desktop.loop.WaitProcessingEvents(2000);
  EXPECT_EQ(Place().width, 304);

  program.backend.Click("单选框_悬浮");
  DragTo({-30, 200, 304, 713});
  desktop.loop.WaitProcessingEvents(2000);
  EXPECT_EQ(Place(), (Rect{-30, 200, 304, 713}));
}

TEST_F(EdgeHideTest, FloatOrAttachRevealsACollapsedWindowFirst) {
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_靠边隐藏");
  DragTo({-30, 200, 304, 713});
  desktop.loop.WaitProcessingEvents(1000);
  ASSERT_EQ(Place().width, 2);
  program.backend.Click("单选框_悬浮");
  EXPECT_EQ(Place(), (Rect{0, 200, 304, 713}));
  EXPECT_EQ(Panel(), (Rect{0, 0, 304, 713}));
  EXPECT_EQ(program.Get("时钟_靠边隐藏").period, 0);

  program.backend.Click("单选框_靠边隐藏");
  desktop.loop.WaitProcessingEvents(1000);
  ASSERT_EQ(Place().width, 2);
  // Choosing edge hide again does not reveal.
  program.backend.ChooseMenuItem(kTrayEdgeHide);
  EXPECT_EQ(Place().width, 2);
  // Attach reveals the strip first and then parks it, since no accepted chat window is in front;
  // only the left changes.
  program.backend.ChooseMenuItem(kTrayAttach);
  EXPECT_EQ(Place(), (Rect{kParkedOnOneMonitor, 200, 304, 713}));
}

TEST_F(EdgeHideTest, OnTwoMonitorsOnlyOuterEdgesCountAndTheStripStaysOnItsMonitor) {
  system.monitors = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
  program.backend.Click("单选框_靠边隐藏");
  // 1616 + 304 = 1920 is the border shared with the second monitor, not an outer edge, so nothing
  // collapses.
  DragTo({1616, 200, 304, 713});  // against the shared border
  desktop.loop.WaitProcessingEvents(2000);
  EXPECT_EQ(Place(), (Rect{1616, 200, 304, 713}));

  DragTo({3536, 200, 304, 713});  // the outer right edge of the second monitor
  desktop.loop.WaitProcessingEvents(1000);
  // 3536 + 304 = 3840 is the outer right edge, and the strip sits at 3840 - 2 on the second
  // monitor.
  EXPECT_EQ(Place(), (Rect{3838, 200, 2, 713}));
  program.backend.MovePointerTo(3839, 400);
  EXPECT_EQ(Place(), (Rect{3536, 200, 304, 713}));
}

TEST_F(EdgeHideTest, FloatBringsBackAStripThatNoMonitorShowsAnyMore) {
  system.monitors = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
  program.backend.Click("单选框_靠边隐藏");
  DragTo({3536, 200, 304, 713});
  desktop.loop.WaitProcessingEvents(1000);
  ASSERT_EQ(Place().width, 2);
  system.monitors = {{0, 0, 1920, 1080}};  // the second monitor is gone
  program.backend.ClickTrayIcon();
  // Centred at full size on the remaining monitor: (1920 - 304) / 2 = 808, and (1080 - 713) / 2
  // rounds down to 183.
  EXPECT_EQ(Place(), (Rect{808, 183, 304, 713}));  // full size, centred
  EXPECT_EQ(Panel(), (Rect{0, 0, 304, 713}));
}

}  // namespace
}  // namespace quillo
