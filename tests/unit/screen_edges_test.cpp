/*
 * Tests the placement helpers that find which screen edge a window touches, shrink the window to a
 * two-pixel strip along that edge, open the strip back to a full panel, and tell whether the
 * pointer or the window lies on a monitor. Edges belong to the outer border of all monitors
 * together, so where two monitors meet there is no edge. Each table case feeds TouchedEdge's
 * result straight into CollapsedPlace, so the pair is checked as it is used together.
 */
#include <gtest/gtest.h>

#include "placement/screen_edges.h"

namespace quillo {
namespace {

// A 304-wide window touches this monitor's right edge once x + 304 reaches 1920, so x = 1616
// touches it and x = 1615 does not.
const std::vector<Rect> kOneScreen{{0, 0, 1920, 1080}};
// Two monitors side by side, the primary on the left.
const std::vector<Rect> kSideBySide{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};

TEST(ScreenEdgesTest, WindowsCollapseToAStripAtTheEdgeTheyTouch) {
  struct Case {
    const char* name;
    std::vector<Rect> monitors;
    Rect window;
    ScreenEdge edge;
    Rect strip;
  };
  // A left or right strip is 2 wide and keeps y and height, and a top strip is 2 high and keeps x
  // and width. A right strip starts 2 short of the outer right edge, at 1918 here and 3838 for the
  // pair. A corner goes to the side, not the top.
  const Case cases[] = {
      {"dragged to left -30", kOneScreen, {-30, 200, 304, 713}, ScreenEdge::kLeft, {0, 200, 2, 713}},
      {"flush left", kOneScreen, {0, 200, 304, 713}, ScreenEdge::kLeft, {0, 200, 2, 713}},
      {"right edge", kOneScreen, {1616, 200, 304, 713}, ScreenEdge::kRight, {1918, 200, 2, 713}},
      {"over the right edge", kOneScreen, {1700, 200, 304, 713}, ScreenEdge::kRight, {1918, 200, 2, 713}},
      {"one pixel short of the right", kOneScreen, {1615, 200, 304, 713}, ScreenEdge::kNone, {1615, 200, 304, 713}},
      {"top edge", kOneScreen, {100, 0, 304, 713}, ScreenEdge::kTop, {100, 0, 304, 2}},
      {"above the top", kOneScreen, {100, -20, 304, 713}, ScreenEdge::kTop, {100, 0, 304, 2}},
      {"top-left corner goes left", kOneScreen, {0, 0, 304, 713}, ScreenEdge::kLeft, {0, 0, 2, 713}},
      {"top-right corner goes right", kOneScreen, {1616, 0, 304, 713}, ScreenEdge::kRight, {1918, 0, 2, 713}},
      {"bottom is never used", kOneScreen, {100, 500, 304, 713}, ScreenEdge::kNone, {100, 500, 304, 713}},
      {"free", kOneScreen, {100, 100, 304, 713}, ScreenEdge::kNone, {100, 100, 304, 713}},
      {"at the shared border", kSideBySide, {1616, 200, 304, 713}, ScreenEdge::kNone, {1616, 200, 304, 713}},
      {"across the shared border", kSideBySide, {1800, 200, 304, 713}, ScreenEdge::kNone, {1800, 200, 304, 713}},
      {"second monitor's left is shared", kSideBySide, {1920, 200, 304, 713}, ScreenEdge::kNone, {1920, 200, 304, 713}},
      {"outer right edge", kSideBySide, {3536, 200, 304, 713}, ScreenEdge::kRight, {3838, 200, 2, 713}},
      {"top of the second monitor", kSideBySide, {2500, 0, 304, 713}, ScreenEdge::kTop, {2500, 0, 304, 2}},
      {"primary's outer left", kSideBySide, {-10, 200, 304, 713}, ScreenEdge::kLeft, {0, 200, 2, 713}},
  };
  // When no edge is touched, CollapsedPlace is expected to return the window unchanged.
  for (const Case& c : cases) {
    const ScreenEdge edge = TouchedEdge(c.window, c.monitors);
    EXPECT_EQ(edge, c.edge) << c.name;
    EXPECT_EQ(CollapsedPlace(c.window, edge, c.monitors), c.strip) << c.name;
  }
}

TEST(ScreenEdgesTest, AStripOpensToThePanelAtItsEdge) {
  struct Case {
    const char* name;
    std::vector<Rect> monitors;
    Rect strip;
    std::optional<Rect> revealed;
  };
  // RevealedPlace takes the panel's width and height, 304 and 713 here, so a right strip at 1918
  // opens to x = 1918 + 2 - 304 = 1616.
  const Case cases[] = {
      {"left", kOneScreen, {0, 200, 2, 713}, Rect{0, 200, 304, 713}},
      {"right of 1920", kOneScreen, {1918, 200, 2, 713}, Rect{1616, 200, 304, 713}},
      {"top", kOneScreen, {100, 0, 304, 2}, Rect{100, 0, 304, 713}},
      {"outer right of the second monitor", kSideBySide, {3838, 200, 2, 713}, Rect{3536, 200, 304, 713}},
      {"not collapsed", kOneScreen, {100, 200, 304, 713}, std::nullopt},
      // The screen became narrower meanwhile: the strip is at no edge, nothing is restored.
      {"strip at no edge", kOneScreen, {2558, 200, 2, 713}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RevealedPlace(c.strip, 304, 713, c.monitors), c.revealed) << c.name;
  }
}

// The far bounds count as on the window: x 304 and y 200 + 713 = 913 pass, and one pixel further
// fails.
TEST(ScreenEdgesTest, ThePointerOnTheOutermostPixelIsOnTheWindow) {
  const Rect window{0, 200, 304, 713};
  EXPECT_TRUE(PointerOnWindow({0, 200}, window));
  EXPECT_TRUE(PointerOnWindow({304, 913}, window));
  EXPECT_TRUE(PointerOnWindow({150, 500}, window));
  EXPECT_FALSE(PointerOnWindow({305, 500}, window));
  EXPECT_FALSE(PointerOnWindow({150, 199}, window));
}

// With 34 as the third argument, a 2-wide strip at x 0 counts as shown, but a window at x 1900,
// which has only its 20 leftmost columns on the single screen, does not.
TEST(ScreenEdgesTest, AWindowOffEveryMonitorIsNotShown) {
  EXPECT_TRUE(ShownOnSomeMonitor({100, 100, 304, 713}, kOneScreen, 34));
  EXPECT_TRUE(ShownOnSomeMonitor({0, 100, 2, 713}, kOneScreen, 34));
  EXPECT_TRUE(ShownOnSomeMonitor({2000, 100, 304, 713}, kSideBySide, 34));
  EXPECT_FALSE(ShownOnSomeMonitor({2000, 100, 304, 713}, kOneScreen, 34));
  EXPECT_FALSE(ShownOnSomeMonitor({-800, 100, 304, 713}, kOneScreen, 34));
  EXPECT_FALSE(ShownOnSomeMonitor({1900, 100, 304, 713}, kOneScreen, 34));
}

}  // namespace
}  // namespace quillo
