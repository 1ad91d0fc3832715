// Whom the chat window in front talks with, read from its title by its program's own rule.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

// The person's name a window of the program `programName` ("QQ.exe") titled `title` shows, for
// programs whose conversation windows are titled with the contact's name. Nothing for any other
// window: another program's, a program titled only with its own name, one of its tool windows,
// an empty title, or a title that may name a group. Calling a person by the fallback costs less
// than calling a group by a person's name, so a doubtful title gives nothing.
std::optional<GbText> ContactOfChatWindow(std::string_view programName, std::string_view title);

}  // namespace quillo
