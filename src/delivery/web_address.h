// Which web-page entries may be handed to the shell. An entry can come from a backup someone
// else made, and the shell runs programs and scripts as readily as it opens pages.
#pragma once

#include <string_view>

namespace quillo {

// True for addresses that start with "http://", "https://" or "www." (in any case).
bool IsWebAddress(std::string_view address);

}  // namespace quillo
