// Paths beyond MAX_PATH. The manifest declares the program long-path aware, but the file
// functions take long paths only where the system setting allows them too; the "\\?\" form
// works everywhere.
#pragma once

#include <string>

namespace quillo {

// Below this many characters every file function takes a plain path (CreateDirectory's limit
// is MAX_PATH less room for an 8.3 file name).
inline constexpr std::size_t kPlainPathChars = 248;

// `path` in the "\\?\" form when it is long and absolute: "C:\..." becomes "\\?\C:\...",
// "\\server\share\..." becomes "\\?\UNC\server\share\...". Short, relative and already
// prefixed paths stay as they are. The form turns off the system's path parsing, so "/"
// becomes "\" here; our paths hold no "." or ".." steps.
inline std::wstring LongPathForm(std::wstring path) {
  if (path.size() < kPlainPathChars || path.rfind(L"\\\\?\\", 0) == 0) return path;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  const bool drive = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
  if (drive) return L"\\\\?\\" + path;
  if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
  return path;
}

}  // namespace quillo
