/*
 * Checks that a control named wrongly or addressed by an out-of-range id throws instead of
 * reaching some other control. It also checks that an exception thrown inside an event handler is
 * caught by Raise, counted, and recorded in the recent-failure log with the failing name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/storage/diagnostic_log.h"
#include "ui/widgets.h"
#include "ui/window_declaration.h"

namespace quillo {
namespace {

TEST(WidgetsTest, AMisspelledOrMissingControlFailsLoudlyInsteadOfTouchingAnother) {
  Widgets widgets;
  BuildWindow(widgets);
  EXPECT_NO_THROW(widgets.Require("超级按钮_保存"));
  // A trailing space makes this a different name, so lookup is exact with no trimming.
  EXPECT_THROW(widgets.Require("超级按钮_保存 "), std::invalid_argument);
  EXPECT_EQ(widgets.Find("no such control"), kNoControl);
  EXPECT_THROW(widgets.Get("no such control"), std::invalid_argument);
  // Find signals absence with kNoControl, while Get rejects it as an index; likewise Count() is
  // one past the last valid id.
  EXPECT_THROW(widgets.Get(kNoControl), std::out_of_range);
  EXPECT_THROW(widgets.SetVisible(widgets.Count(), true), std::out_of_range);
}

TEST(WidgetsTest, AFailingHandlerEndsItsActionAndLeavesATrace) {
  Widgets widgets;
  BuildWindow(widgets);
  const ControlId save = widgets.Require("超级按钮_保存");
  // The handler asks for a control that was never declared, so Require throws inside the click.
  widgets.On(save, EventKind::kClicked, [&](const Event&) { widgets.Require("超级按钮_不存在"); });

  // Raise must absorb the handler's exception; the failure shows up only in the counter and in
  // RecentFailures.
  EXPECT_NO_THROW(widgets.Raise({EventKind::kClicked, save}));
  EXPECT_EQ(widgets.HandlerFailures(), 1);
  ASSERT_FALSE(RecentFailures().empty());
  EXPECT_NE(RecentFailures().back().find("超级按钮_不存在"), std::string::npos);
}

}  // namespace
}  // namespace quillo
