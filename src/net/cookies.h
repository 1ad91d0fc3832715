// Cookies as one text of name=value items separated by "; ", the way requests take and return
// them.
#pragma once

#include <string_view>

#include "core/text/text.h"

namespace quillo {

// The cookies a response sets: the name=value of each Set-Cookie line, without its attributes,
// in the order of the lines. A Set-Cookie without "=" or without a name sets nothing.
GbText CookiesFromHeaders(std::string_view headerBlock);

// The received cookies, followed by each sent cookie whose name the response did not set; a
// cookie whose value is "deleted" is dropped, and so is a repeat of an item already kept.
// Spaces (half and full width) are removed and empty items dropped.
GbText MergeCookies(std::string_view sent, std::string_view received);

}  // namespace quillo
