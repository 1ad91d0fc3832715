/*
 * Drives TipBox directly over a headless loop and a built widget set. It checks the OK and refusal
 * looks, and the once-a-second countdown that hides the box after its last second. It also checks
 * replacement by a newer message, and that a call from another thread only takes effect when the
 * UI loop runs its pending events.
 */
#include <gtest/gtest.h>

#include <thread>

#include "../support/temp_folder.h"
#include "ui/tip_box.h"
#include "headless/headless_desktop.h"
#include "headless/headless_widgets.h"
#include "../support/built_window.h"

namespace quillo {
namespace {

class TipBoxTest : public ::testing::Test {
 protected:
  const Control& Box() { return widgets.Get("外形框_提示信息"); }
  std::string Countdown() { return widgets.Get("透明标签_提示信息倒计时").caption; }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  HeadlessDesktop desktop{system};
  Widgets widgets = testing::BuiltWindow();
  HeadlessWidgets backend{desktop, widgets};
  TipBox tips{desktop.loop, widgets};
};

TEST_F(TipBoxTest, AnOkWithoutSecondsIsBlueForTwoSeconds) {
  tips.ShowTip(TipKind::kOk, "已保存");
  EXPECT_TRUE(Box().visible);
  EXPECT_EQ(Box().fill, kTipOkColor);
  EXPECT_EQ(widgets.Get("透明标签_Okno").caption, "OK");
  EXPECT_EQ(widgets.Get("透明标签_提示信息").caption, "已保存");
  EXPECT_EQ(Countdown(), "2");
  desktop.loop.WaitProcessingEvents(1000);
  EXPECT_EQ(Countdown(), "1");
  desktop.loop.WaitProcessingEvents(1000);
  EXPECT_FALSE(Box().visible);
  // Once the box is hidden the tip's timer period is 0, so it no longer ticks.
  EXPECT_EQ(widgets.Get("时钟_提示信息").period, 0);
}

TEST_F(TipBoxTest, RefusalCountsDownInRedAndHidesOnTheLastTick) {
  tips.ShowTip(TipKind::kRefusal, "请选择输入窗口~", 3);
  EXPECT_EQ(Box().fill, kTipNoColor);
  EXPECT_EQ(widgets.Get("透明标签_Okno").caption, "NO");
  std::vector<std::string> seen{Countdown()};
  for (int tick = 0; tick < 3; ++tick) {
    desktop.loop.WaitProcessingEvents(1000);
    seen.push_back(Box().visible ? Countdown() : "hidden");
  }
  // With 3 seconds the label shows 3, 2, 1, and the third tick hides the box.
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "hidden"}));
}

TEST_F(TipBoxTest, NewMessageReplacesTheOldAndCountsFromItsOwnStart) {
  tips.ShowTip(TipKind::kOk, "first", 5);
  desktop.loop.WaitProcessingEvents(1500);
  tips.ShowTip(TipKind::kRefusal, "second", 2);
  EXPECT_EQ(widgets.Get("透明标签_提示信息").caption, "second");
  // The second tip's 2 seconds count from its own start: it is still visible 1900 ms later and
  // hidden at 2000, long before the first tip's 5 seconds would end.
  desktop.loop.WaitProcessingEvents(1900);
  EXPECT_TRUE(Box().visible);
  desktop.loop.WaitProcessingEvents(100);
  EXPECT_FALSE(Box().visible);
}

TEST_F(TipBoxTest, MessageFromAWorkerThreadIsShownOnTheUiThread) {
  std::thread worker([this] { tips.ShowTip(TipKind::kOk, "已是最新版本", 3); });
  worker.join();
  EXPECT_FALSE(Box().visible);  // not touched off the UI thread
  desktop.loop.ProcessPendingEvents();
  EXPECT_TRUE(Box().visible);
  EXPECT_EQ(Countdown(), "3");
}

}  // namespace
}  // namespace quillo
