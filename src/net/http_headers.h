// Reading HTTP header blocks: the lines a request is built from and the raw block a response
// brings. Header names compare without regard to case, as HTTP has them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/text/text.h"

namespace quillo {

// The lines of a block split at CR LF, or at a CR or LF standing alone, with blank lines
// dropped: no line holds a line end, and a block without any is one line.
std::vector<GbText> HeaderLines(std::string_view block);

// The name before a line's first ":", trimmed; empty when the line has no ":".
GbText HeaderName(std::string_view line);

// The value after a line's first ":", trimmed of spaces and tabs.
GbText HeaderValue(std::string_view line);

bool HasHeader(const std::vector<GbText>& lines, std::string_view name);

// The value of the first line of the block with that name.
std::optional<GbText> FindHeader(std::string_view block, std::string_view name);

// The status code and reason phrase of the block's status line ("200 OK"); empty when the
// first line has no space.
GbText ResponseStatus(std::string_view block);

// The number a status begins with ("404 Not Found" is 404); 0 for none.
int StatusCode(std::string_view status);

// The value of the last Location line, empty when there is none.
GbText RedirectLocation(std::string_view block);

}  // namespace quillo
