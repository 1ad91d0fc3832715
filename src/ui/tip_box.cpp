/*
 * Shows the in-window tip box and counts it down once a second until it hides itself. ShowTip
 * posts the work to the UI thread. Show colours the panel, fills the labels and starts the
 * one-second timer. Each tick lowers the count, and at zero hides the box and stops the timer.
 */
#include "ui/tip_box.h"

#include <string>

namespace quillo {

TipBox::TipBox(EventLoop& loop, Widgets& widgets)
    : loop_(loop),
      widgets_(widgets),
      box_(widgets.Require("外形框_提示信息")),
      status_(widgets.Require("透明标签_Okno")),
      message_(widgets.Require("透明标签_提示信息")),
      countdown_(widgets.Require("透明标签_提示信息倒计时")),
      timer_(widgets.Require("时钟_提示信息")) {
  widgets_.On(timer_, EventKind::kTimer, [this](const Event&) { OnCountdownTick(); });
}

void TipBox::ShowTip(TipKind kind, std::string_view text, int seconds) {
  // The text is copied into the task, because the caller's view may be gone by the time the UI
  // thread runs it.
  loop_.RunOnUiThread([this, kind, text = GbText(text), seconds] { Show(kind, text, seconds); });
}

void TipBox::Show(TipKind kind, const GbText& text, int seconds) {
  widgets_.SetVisible(box_, true);
  // A repeated Show restarts the count from the new seconds, and SetPeriod restarts the timer's
  // phase.
  if (seconds == 0) seconds = 2;
  const Control& box = widgets_.Get(box_);
  const bool ok = kind == TipKind::kOk;
  const Color color = ok ? kTipOkColor : kTipNoColor;
  widgets_.SetColors(box_, color, box.text, 0x000000);  // the border stays black
  widgets_.SetCaption(status_, ok ? "OK" : "NO");
  widgets_.SetCaption(message_, text);
  secondsLeft_ = seconds;
  ShowSecondsLeft();
  widgets_.SetPeriod(timer_, 1000);
}

void TipBox::OnCountdownTick() {
  // A tick arriving after the count reached 0 does nothing.
  if (secondsLeft_ <= 0) return;
  --secondsLeft_;
  ShowSecondsLeft();
  if (secondsLeft_ == 0) {
    widgets_.SetVisible(box_, false);
    widgets_.SetPeriod(timer_, 0);
  }
}

void TipBox::ShowSecondsLeft() { widgets_.SetCaption(countdown_, std::to_string(secondsLeft_)); }

}  // namespace quillo
