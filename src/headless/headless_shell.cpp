/*
 * Maps the user's special folders to folders under the system's root, creating them, and keeps
 * registry values in the system's map by key and value name.
 */
#include "headless/headless_shell.h"

#include "core/storage/file.h"

namespace quillo {

GbText HeadlessShell::FolderPath(SpecialFolder folder) {
  const char* relative = folder == SpecialFolder::kAppData   ? "AppData\\Roaming"
                         : folder == SpecialFolder::kDesktop ? "Desktop"
                                                             : "AppData\\Local\\Temp";
  // Made from the outside in; any folder other than AppData and Desktop is Temp.
  for (const char* step : {"AppData", "AppData\\Roaming", "AppData\\Local", relative}) {
    CreateFolder(system_.root + "\\" + step);
  }
  // The path ends in a backslash, as root\Desktop\.
  return system_.root + "\\" + relative + "\\";
}

GbText HeadlessShell::ReadRegistryText(const GbText& key, const GbText& valueName) {
  auto found = system_.registry.find({key, valueName});
  return found == system_.registry.end() ? GbText() : found->second;
}

bool HeadlessShell::WriteRegistryText(const GbText& key, const GbText& valueName,
                                      const GbText& value) {
  system_.registry[{key, valueName}] = value;
  return true;
}

bool HeadlessShell::DeleteRegistryValue(const GbText& key, const GbText& valueName) {
  // True only when a value was removed.
  return system_.registry.erase({key, valueName}) != 0;
}

}  // namespace quillo
