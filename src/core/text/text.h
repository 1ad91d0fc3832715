// The system's text: GB18030 bytes (a superset of GBK with the same bytes for every GBK
// character). Lengths and positions are counted in bytes; positions are 1-based.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

using GbText = std::string;

// Number of bytes of the character that starts at `text[pos]` (1, 2 or 4). A byte sequence
// that is not a valid GB18030 character counts as one byte, so scanning always advances.
// Two bytes: lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE. Four bytes: 0x81-0xFE, 0x30-0x39,
// 0x81-0xFE, 0x30-0x39. 0 when `pos` is at or past the end.
std::size_t CharLengthAt(std::string_view text, std::size_t pos);

// The longest prefix of `text` that is at most `maxBytes` long and ends on a character boundary.
GbText CutToBytes(std::string_view text, std::size_t maxBytes);

// The last `maxBytes` bytes or fewer of `text`, starting on a character boundary.
GbText LastBytes(std::string_view text, std::size_t maxBytes);

// 1-based byte position of the first whole character equal to `ascii` at or after the 1-based
// position `from`, or 0 when there is none. Trail bytes of double-byte characters never match.
std::size_t FindAsciiChar(std::string_view text, char ascii, std::size_t from = 1);

// 1-based byte position of the last whole character equal to `ascii`, or 0.
std::size_t FindLastAsciiChar(std::string_view text, char ascii);

// 1-based byte position of `needle` in `text` at or after `from`, matched on character
// boundaries only (it starts and ends between characters); 0 when absent. An empty needle
// is found at `from`. With `ignoreAsciiCase`, ASCII letters standing as whole characters match
// either case.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 1,
                     bool ignoreAsciiCase = false);

// Pieces of `text` between occurrences of the ASCII separator, matched on character boundaries:
// n separators give n + 1 pieces, empty ones included ("" gives one empty piece).
std::vector<GbText> SplitAtAscii(std::string_view text, char separator);

// The text after the first `left` at or after the 1-based position `from` and before the next
// `right` (both matched on character boundaries); empty when either is missing. In both markers
// "#引号" stands for a double quote, so callers can write markers that hold quotes.
GbText TextBetween(std::string_view text, std::string_view left, std::string_view right,
                   std::size_t from = 1, bool ignoreAsciiCase = false);

// Case-insensitive comparison of ASCII letters that stand as whole characters; the bytes of
// double-byte characters are compared exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The leading decimal integer of `text` (optional spaces or tabs and a sign first), or 0 when
// there is none; saturates at the limits of int.
int LeadingInteger(std::string_view text);

// `text` without the `blanks` at either end. No byte of a multi-byte character is an ASCII
// space or control character, so the ends are trimmed byte by byte.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " \t");

// Conversions at the platform boundary; invalid input becomes U+FFFD or "?" rather than failing.
// Invalid GB18030 (including single bytes 0x80 and 0xFF) decodes to U+FFFD; lone surrogates
// and the few private-use points without a GB18030 code encode to "?". The mapping is glibc's.
std::u16string ToUtf16(std::string_view gb);
GbText FromUtf16(std::u16string_view utf16);

// UTF-8 conversions, for native file names and tests; malformed UTF-8 becomes U+FFFD.
std::string GbToUtf8(std::string_view gb);
GbText Utf8ToGb(std::string_view utf8);

}  // namespace quillo
