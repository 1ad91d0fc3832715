// The charset step of a text response: the body arrives in whatever charset the page declares
// and leaves as the system's text.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

// Decodes bytes in a Windows code page to the system's text; nullopt when the platform does
// not know the code page. The desktop provides it.
using CodePageDecoder = std::function<std::optional<GbText>(int codePage, std::string_view bytes)>;

constexpr int kCodePageGb18030 = 54936;
constexpr int kCodePageUtf8 = 65001;
constexpr int kCodePageUtf16Le = 1200;
constexpr int kCodePageUtf16Be = 1201;

// The charset parameter of the Content-Type header, else the name after "charset=" in a meta
// tag within the first 1024 bytes of the body (on the tag's line, the name made of letters,
// digits, "_" and "-"). Empty when neither declares one.
GbText DeclaredCharset(std::string_view headerBlock, std::string_view body);

// The Windows code page of a charset name, compared without regard to case; GBK, GB2312 and
// GB18030 all give GB18030, of which the others are subsets.
std::optional<int> CodePageOfCharset(std::string_view name);

// The body as the system's text, up to its first zero byte. A UTF-8 byte-order mark or the
// declared charset decides how it is read; UTF-8, UTF-16 and the GB charsets are read here,
// every other code page by `decodeCodePage`. A body whose charset is not declared, not known
// or not decodable is passed on as it came.
GbText DecodeResponseText(std::string_view headerBlock, std::string_view body,
                          const CodePageDecoder& decodeCodePage);

}  // namespace quillo
