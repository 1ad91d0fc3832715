// The shell, the user's folders, the registry (HKEY_CURRENT_USER) and the program file on Win32.
#pragma once

#include <string>

#include "core/ports/system_shell.h"

namespace quillo {

// A folder path with exactly one trailing "\" (empty stays empty).
std::wstring WithTrailingBackslash(std::wstring folder);

class Win32Shell final : public SystemShell {
 public:
  GbText FolderPath(SpecialFolder folder) override;
  void ShellOpen(const GbText& target, ShowMode mode) override;
  GbText ReadRegistryText(const GbText& key, const GbText& valueName) override;
  bool WriteRegistryText(const GbText& key, const GbText& valueName, const GbText& value) override;
  bool DeleteRegistryValue(const GbText& key, const GbText& valueName) override;
  GbText ProgramPath() override;
};

}  // namespace quillo
