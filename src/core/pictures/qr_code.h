// QR codes for short texts (web addresses), drawn by the program itself: byte mode, error
// correction level M, versions 1 to 6 (up to 106 bytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

// Modules row by row, true for dark; nothing when the text is too long.
std::optional<std::vector<std::vector<bool>>> EncodeQrCode(std::string_view bytes);

// The code as a `side` x `side` PNG picture, black on white, centred, with at least the four
// modules of quiet zone around it; nothing when the text is too long or the side too small.
std::optional<std::string> QrCodePng(std::string_view bytes, int side);

}  // namespace quillo
