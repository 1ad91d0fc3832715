// The system's GB18030 text at the Win32 boundary, where the W entry points take UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wchar_t is UTF-16");

inline std::wstring ToWide(std::string_view gb) {
  std::u16string utf16 = ToUtf16(gb);
  return std::wstring(utf16.begin(), utf16.end());
}

inline GbText FromWide(std::wstring_view wide) {
  return FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace quillo
