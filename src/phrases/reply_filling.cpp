/*
 * Supplies the values FillPlaceholders asks for, one placeholder at a time: the contact from the
 * foreground window, the time values from the event loop's clock, and the clipboard from the
 * callback. The clock is read lazily through `now`, at most once per fill.
 */
#include "phrases/reply_filling.h"

#include "placement/chat_contact.h"

namespace quillo {

GbText FillReplyForFrontWindow(std::string_view reply, OtherWindows& others, EventLoop& loop,
                               const ClipboardTextSource& clipboardText) {
  std::optional<LocalDateTime> now;
  auto clock = [&]() -> const LocalDateTime& {
    if (!now) now = loop.LocalNow();  // one reading, so date and time agree
    return *now;
  };
  return FillPlaceholders(reply, [&](Placeholder placeholder) -> std::optional<GbText> {
    switch (placeholder) {
      case Placeholder::kContact: {
        const WindowRef front = others.ForegroundWindow();
        // With no foreground window the lookup gives nothing, so the fallback is used.
        if (front == 0) return std::nullopt;
        return ContactOfChatWindow(others.WindowProgramName(front), others.WindowTitle(front));
      }
      case Placeholder::kDate: return DateValue(clock());
      case Placeholder::kTime: return TimeValue(clock());
      case Placeholder::kWeekday: return WeekdayValue(clock());
      case Placeholder::kClipboard: return clipboardText();
    }
    // Reached only for a value outside the listed placeholders.
    return std::nullopt;
  });
}

}  // namespace quillo
