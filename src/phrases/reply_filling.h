// Filling a text reply's placeholders for the chat window in front, whoever asks: a delivery,
// or the hover tip showing what a click would send.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/ports/event_loop.h"
#include "core/ports/other_windows.h"
#include "phrases/placeholders.h"

namespace quillo {

// Gives the clipboard's text for {剪贴板}; asked only when the reply holds it.
using ClipboardTextSource = std::function<std::optional<GbText>()>;

// `reply` filled with the name of the person in the window in front now, the user's clock, and
// the text `clipboardText` gives. The window's title and program are read only when the reply
// holds {对方}.
GbText FillReplyForFrontWindow(std::string_view reply, OtherWindows& others, EventLoop& loop,
                               const ClipboardTextSource& clipboardText);

}  // namespace quillo
