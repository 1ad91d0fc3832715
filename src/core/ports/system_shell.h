// The shell, the user's folders, the registry (HKEY_CURRENT_USER) and the program file.
#pragma once

#include "core/text/text.h"

namespace quillo {

enum class SpecialFolder { kAppData, kDesktop, kTemp };
enum class ShowMode { kNormal, kMaximized };

class SystemShell {
 public:
  virtual ~SystemShell() = default;

  // The folder's path with a trailing "\".
  virtual GbText FolderPath(SpecialFolder folder) = 0;
  // Opens a file, folder, program or web address as the shell does.
  virtual void ShellOpen(const GbText& target, ShowMode mode) = 0;
  // Empty when the value is missing or unreadable.
  virtual GbText ReadRegistryText(const GbText& key, const GbText& valueName) = 0;
  virtual bool WriteRegistryText(const GbText& key, const GbText& valueName, const GbText& value) = 0;
  virtual bool DeleteRegistryValue(const GbText& key, const GbText& valueName) = 0;
  // The program file's full path.
  virtual GbText ProgramPath() = 0;
};

}  // namespace quillo
