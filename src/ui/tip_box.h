// The in-window message box: a coloured panel with a status word, the message and a countdown.
// It takes no input and closes itself, so the chat program keeps the focus. The box keeps the
// seconds left; its label shows them.
#pragma once

#include <string_view>

#include "core/ports/event_loop.h"
#include "ui/widgets.h"

namespace quillo {

inline constexpr Color kTipOkColor = 0xFF8800;  // a clear blue
inline constexpr Color kTipNoColor = 0x0000FF;  // red

// A blue "OK" for what went well, a red "NO" for a refusal or a failure.
enum class TipKind { kOk = 1, kRefusal = 2 };

class TipBox {
 public:
  TipBox(EventLoop& loop, Widgets& widgets);

  // 0 seconds means 2. Safe to call from any thread: the box changes on the UI thread.
  void ShowTip(TipKind kind, std::string_view text, int seconds = 2);

 private:
  void Show(TipKind kind, const GbText& text, int seconds);
  void OnCountdownTick();
  void ShowSecondsLeft();

  EventLoop& loop_;
  Widgets& widgets_;
  ControlId box_;
  ControlId status_;
  ControlId message_;
  ControlId countdown_;
  ControlId timer_;
  // The box shows while this is above 0.
  int secondsLeft_ = 0;
};

}  // namespace quillo
