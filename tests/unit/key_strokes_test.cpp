// The strokes that press a key combination while the user may be holding modifiers.
#include <gtest/gtest.h>

#include "core/backends/key_strokes.h"

namespace quillo {
namespace {

// Each case gives the keys to press, the modifiers the user holds and the exact strokes expected;
// the flag in a KeyStroke is false for a press and true for a release, as the plain Ctrl+V case
// shows.
TEST(KeyStrokesTest, HeldModifiersGoUpFirstThenKeysGoDownInOrderAndUpInReverse) {
  constexpr int kCtrl = 0x11, kV = 0x56, kEnter = 0x0D, kLeftShift = 0xA0, kRightCtrl = 0xA3,
                kLeftAlt = 0xA4, kLeftWin = 0x5B;
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::vector<int> held;
    std::vector<KeyStroke> strokes;
  };
  // Held modifiers are released in the order given before any key goes down, and nothing presses
  // them again afterwards; with Alt and Windows both held, a press and release of kMaskKey comes
  // first of all.
  const Case cases[] = {
      {"nothing held", {kCtrl, kV}, {}, {{kCtrl, false}, {kV, false}, {kV, true}, {kCtrl, true}}},
      {"Shift held at an Enter", {kEnter}, {kLeftShift},
       {{kLeftShift, true}, {kEnter, false}, {kEnter, true}}},
      {"Shift and right Ctrl held", {kCtrl, kV}, {kLeftShift, kRightCtrl},
       {{kLeftShift, true}, {kRightCtrl, true}, {kCtrl, false}, {kV, false}, {kV, true}, {kCtrl, true}}},
      {"Alt and Windows held: one masking tap before", {kEnter}, {kLeftAlt, kLeftWin},
       {{kMaskKey, false}, {kMaskKey, true}, {kLeftAlt, true}, {kLeftWin, true}, {kEnter, false},
        {kEnter, true}}},
      {"no keys", {}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyStrokesFor(c.keys, c.held), c.strokes) << c.what;
}

}  // namespace
}  // namespace quillo
