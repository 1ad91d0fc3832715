// The scale between the logic's 96-DPI units and a display's pixels.
#include <gtest/gtest.h>

#include "core/backends/dpi_scale.h"
#include "ui/widgets.h"
#include "ui/window_declaration.h"

namespace quillo {
namespace {

// The scales each case is checked at: 100%, 125%, 150% and 200% of the 96-DPI unit.
constexpr int kDpis[] = {96, 120, 144, 192};

// ToPixels scales each edge and takes the size as the difference of the scaled edges, so a size
// can depend on position: a 27-unit row at 144 DPI runs from 40.5 to 81, rounding to 41 and 81, a
// height of 40. Each result must also convert back to the same units.
TEST(DpiScaleTest, PlacesAndSizesScaleByTheirEdges) {
  struct Case {
    const char* what;
    Rect units;
    Rect at[4];  // at 96, 120, 144 and 192 DPI
  };
  const Case cases[] = {
      {"the panel", {0, 0, 304, 713},
       {{0, 0, 304, 713}, {0, 0, 380, 891}, {0, 0, 456, 1070}, {0, 0, 608, 1426}}},
      {"a list row", {0, 27, 304, 27},
       {{0, 27, 304, 27}, {0, 34, 380, 34}, {0, 41, 456, 40}, {0, 54, 608, 54}}},
      {"a one-unit strip", {1, 1, 1, 1},
       {{1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}}},
      {"a page button", {49, 36, 47, 27},
       {{49, 36, 47, 27}, {61, 45, 59, 34}, {74, 54, 70, 41}, {98, 72, 94, 54}}},
      {"a monitor left of the primary one", {-1366, -10, 1366, 768},
       {{-1366, -10, 1366, 768}, {-1707, -12, 1707, 960}, {-2049, -15, 2049, 1152},
        {-2732, -20, 2732, 1536}}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(DpiScale(kDpis[i]).ToPixels(c.units), c.at[i]) << c.what << " at " << kDpis[i];
      EXPECT_EQ(DpiScale(kDpis[i]).ToUnits(c.at[i]), c.units) << c.what << " back from " << kDpis[i];
    }
  }
}

TEST(DpiScaleTest, PointsAndLengthsRoundToTheNearestHalvesUpOnBothSidesOfZero) {
  struct Case {
    int dpi;
    int pixels;
    int units;
  };
  const Case cases[] = {
      {120, 5, 4}, {120, 6, 5}, {120, -5, -4}, {120, -6, -5},  // 4.0, 4.8, -4.0, -4.8
      {144, 3, 2}, {144, -3, -2}, {144, 4, 3},                 // 2.0, -2.0, 2.67
      {192, 1, 1}, {192, -1, 0}, {192, 3, 2}, {192, -3, -1},   // halves go up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DpiScale(c.dpi).ToUnits(c.pixels), c.units) << c.pixels << " pixels at " << c.dpi;
  }
  EXPECT_EQ(DpiScale(144).ToUnits(ScreenPoint{-150, 301}), (ScreenPoint{-100, 201}));
  EXPECT_EQ(DpiScale(0).Dpi(), 96) << "an unknown DPI is taken as the unit DPI";
}

// Every pair of controls of the real window that meet in units (one's right edge is the
// other's left, or one's bottom the other's top) meets in pixels at every scale.
TEST(DpiScaleTest, NeighbouringControlsOfTheWindowNeitherGapNorOverlapAtAnyScale) {
  Widgets widgets;
  BuildWindow(widgets);
  int pairs = 0;
  for (ControlId parent = 0; parent < widgets.Count(); ++parent) {
    const std::vector<ControlId>& children = widgets.Get(parent).children;
    for (ControlId a : children) {
      for (ControlId b : children) {
        const Rect& ua = widgets.Get(a).place;
        const Rect& ub = widgets.Get(b).place;
        const bool across = ua.left + ua.width == ub.left;
        const bool down = ua.top + ua.height == ub.top;
        if (!across && !down) continue;
        ++pairs;
        for (int dpi : kDpis) {
          const Rect pa = DpiScale(dpi).ToPixels(ua);
          const Rect pb = DpiScale(dpi).ToPixels(ub);
          if (across) {
            EXPECT_EQ(pa.left + pa.width, pb.left) << widgets.Get(a).name << " at " << dpi;
          }
          if (down) {
            EXPECT_EQ(pa.top + pa.height, pb.top) << widgets.Get(a).name << " at " << dpi;
          }
        }
      }
    }
  }
  // Keeps the test from passing with no pair checked at all.
  EXPECT_GT(pairs, 0) << "the window declares neighbouring controls";
}

// The window takes the suggested position, and its size goes to units at the old scale and back to
// pixels at the new one: 456 by 828 at 144 DPI is 304 by 552 units, hence 380 by 690 at 120 DPI.
TEST(DpiScaleTest, AWindowMovedBetweenScalesKeepsItsSizeInUnits) {
  const Rect atStart{100, 50, 304, 552};  // at 96 DPI
  struct Case {
    int from;
    int to;
    ScreenPoint suggested;
    Rect after;
  };
  const Case moves[] = {
      {96, 144, {2000, 60}, {2000, 60, 456, 828}},
      {144, 120, {1000, 70}, {1000, 70, 380, 690}},
      {120, 192, {3000, 80}, {3000, 80, 608, 1104}},
      {192, 96, {100, 50}, atStart},
  };
  Rect window = atStart;
  for (const Case& move : moves) {
    window = WindowAtNewDpi(window, move.suggested, DpiScale(move.from), DpiScale(move.to));
    EXPECT_EQ(window, move.after) << move.from << " to " << move.to;
  }
  // Back and forth many times between scales whose ratio does not divide evenly.
  Rect odd{0, 0, 303, 551};
  // 303 units at 120 DPI is 378.75 and rounds to 379, which goes back to 303.2 and rounds to 303,
  // so sixty conversions must leave the size exactly as it started.
  for (int i = 0; i < 20; ++i) {
    odd = WindowAtNewDpi(odd, {0, 0}, DpiScale(96), DpiScale(120));
    odd = WindowAtNewDpi(odd, {0, 0}, DpiScale(120), DpiScale(144));
    odd = WindowAtNewDpi(odd, {0, 0}, DpiScale(144), DpiScale(96));
  }
  EXPECT_EQ(odd, (Rect{0, 0, 303, 551}));
}

}  // namespace
}  // namespace quillo
