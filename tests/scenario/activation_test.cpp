/*
 * Drives a headless program window through sequences of alpha, activatable and non-activating
 * steps and checks the focus and alpha states that result, then checks that alpha values outside 0
 * to 255 come out as opaque.
 */
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "ui/window_activation.h"
#include "headless/headless_program_window.h"

namespace quillo {
namespace {

class ActivationTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  HeadlessProgramWindow window{system};
};

TEST_F(ActivationTest, FocusAndAlphaTakeOnlyTheDesignedForms) {
  struct Case {
    const char* steps;
    bool semiTransparent;
    bool takesFocus;
    std::optional<int> alpha;
  };
  // a = SetWindowAlpha(220 or 255 by flag), A = MakeActivatable, N = MakeNonActivating
  const Case cases[] = {
      {"aN", false, false, 255},
      {"aNA", false, true, std::nullopt},
      {"aNAN", false, false, std::nullopt},
      {"aNA", true, true, 220},
      {"aNAN", true, false, 220},
      {"aNa", true, true, 220},  // the alpha alone lets the window take the focus until the next N
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.steps) + (c.semiTransparent ? " semi" : " opaque"));
    // A fresh window for each case shadows the fixture's, so no state carries from one case into
    // the next.
    HeadlessProgramWindow window{system};
    // Focus starts off, so any focus a case expects comes from its steps alone.
    window.SetOwnWindowTakesFocus(false);
    for (const char* step = c.steps; *step != '\0'; ++step) {
      if (*step == 'a') SetWindowAlpha(window, c.semiTransparent ? kSemiTransparentAlpha : kOpaqueAlpha);
      if (*step == 'A') MakeActivatable(window, c.semiTransparent);
      if (*step == 'N') MakeNonActivating(window);
    }
    EXPECT_EQ(window.OwnWindowTakesFocus(), c.takesFocus);
    EXPECT_EQ(window.Alpha(), c.alpha);
  }
}

TEST_F(ActivationTest, OutOfRangeAlphaBecomesOpaque) {
  for (int alpha : {-1, 256, 1000}) {
    SetWindowAlpha(window, alpha);
    EXPECT_EQ(window.Alpha(), 255) << alpha;
  }
  // Zero lies inside the range, so it is kept as given rather than made opaque.
  SetWindowAlpha(window, 0);
  EXPECT_EQ(window.Alpha(), 0);
}

}  // namespace
}  // namespace quillo
