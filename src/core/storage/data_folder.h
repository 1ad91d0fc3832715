// Where the user's data lives: the data folder and the files in it.
#pragma once

#include "core/ports/system_shell.h"
#include "core/text/text.h"

namespace quillo {

inline constexpr char kDataFolderRegistryKey[] = "Software\\Quillo\\配置";
inline constexpr char kDataFolderRegistryValue[] = "数据文件夹";
inline constexpr char kDefaultDataFolderName[] = "Quillo数据";
inline constexpr char kHelpFileName[] = "\\使用说明.TXT";

// The files of a data folder; each path is the folder followed by "\" and the file name.
struct DataFiles {
  GbText folder;
  GbText settings;      // "\Set up.ini"
  GbText emoticons;     // "\Icon.edb"
  GbText groupStores[3];  // "\Data.edb", "\Data2.edb", "\Data3.edb"
  GbText help;          // "\使用说明.TXT"
};

DataFiles DataFilesIn(const GbText& folder);

// Reads the folder from the registry; when the value is empty or names nothing that exists,
// uses the default folder in the roaming application data, creating it on first use with the
// help file (which is then opened maximised). Writes the folder back to the registry.
GbText ResolveDataFolder(SystemShell& shell);

}  // namespace quillo
