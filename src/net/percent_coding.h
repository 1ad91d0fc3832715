// Percent escapes in URLs, read and written as UTF-8 on the wire.
#pragma once

#include <string>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

// Turns every "%" and two hexadecimal digits (either case) into that byte; a "%" without two
// digits after it stays as it is, and "+" stays "+". With `fromUtf8`, the decoded bytes are
// read as UTF-8 (malformed sequences become U+FFFD) and returned as the system's text.
GbText PercentDecode(std::string_view text, bool fromUtf8);

// The text as UTF-8 with every byte but letters, digits and "-._~" escaped: a value that can
// stand in a query whatever it holds ("&", "=", "#", "%", line breaks).
std::string PercentEncodeUtf8(std::string_view text);

// The URL as UTF-8 with only what may not stand in a URL escaped: bytes above 0x7F, controls,
// space and "\"<>\\^`{|}". Reserved characters and existing escapes keep their meaning, so
// both HTTP layers send the same bytes for a URL with Chinese in its path.
std::string EscapeUrlForWire(std::string_view url);

}  // namespace quillo
