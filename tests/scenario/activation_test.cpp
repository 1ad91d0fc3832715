#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/activation.h"
#include "headless/headless_desktop.h"

namespace quillo {
namespace {

class ActivationTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  HeadlessDesktop desktop{system};
};

TEST_F(ActivationTest, ExtendedStyleTakesOnlyTheDesignedForms) {
  struct Case {
    const char* steps;
    bool semiTransparent;
    std::uint32_t style;
    int alpha;
  };
  // a = SetWindowAlpha(220 or 255 by flag), A = MakeActivatable, N = MakeNonActivating
  const Case cases[] = {
      {"aN", false, kExStyleLayered | kExStyleNoActivate, 255},
      {"aNA", false, 0, 255},
      {"aNAN", false, kExStyleNoActivate, 255},
      {"aNA", true, kExStyleLayered, 220},
      {"aNAN", true, kExStyleLayered | kExStyleNoActivate, 220},
      {"aNa", true, kExStyleLayered, 220},  // the alpha alone drops NOACTIVATE until the next N
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.steps) + (c.semiTransparent ? " semi" : " opaque"));
    HeadlessDesktop window{system};
    window.SetOwnExStyle(kExStyleNoActivate);
    for (const char* step = c.steps; *step != '\0'; ++step) {
      if (*step == 'a') SetWindowAlpha(window, c.semiTransparent ? kSemiTransparentAlpha : kOpaqueAlpha);
      if (*step == 'A') MakeActivatable(window, c.semiTransparent);
      if (*step == 'N') MakeNonActivating(window);
    }
    EXPECT_EQ(window.OwnExStyle(), c.style);
    EXPECT_EQ(window.Alpha(), c.alpha);
  }
}

TEST_F(ActivationTest, OutOfRangeAlphaBecomesOpaque) {
  for (int alpha : {-1, 256, 1000}) {
    SetWindowAlpha(desktop, alpha);
    EXPECT_EQ(desktop.Alpha(), 255) << alpha;
  }
  SetWindowAlpha(desktop, 0);
  EXPECT_EQ(desktop.Alpha(), 0);
}

}  // namespace
}  // namespace quillo
