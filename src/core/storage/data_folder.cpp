/*
 * Finds the user's data folder and names the files in it. ResolveDataFolder keeps the registry's
 * folder while it still exists; otherwise it falls back to the default folder under roaming
 * application data and records that one. DataFilesIn joins the chosen folder with each fixed file
 * name.
 */
#include "core/storage/data_folder.h"

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/text/help_text.h"

namespace quillo {

DataFiles DataFilesIn(const GbText& folder) {
  DataFiles files;
  files.folder = folder;
  files.settings = folder + "\\Set up.ini";
  files.emoticons = folder + "\\Icon.edb";
  files.groupStores[0] = folder + "\\Data.edb";
  files.groupStores[1] = folder + "\\Data2.edb";
  files.groupStores[2] = folder + "\\Data3.edb";
  files.help = folder + kHelpFileName;
  return files;
}

GbText ResolveDataFolder(SystemShell& shell) {
  GbText stored = shell.ReadRegistryText(kDataFolderRegistryKey, kDataFolderRegistryValue);
  if (!stored.empty() && PathExists(stored)) return stored;

  GbText folder = shell.FolderPath(SpecialFolder::kAppData) + kDefaultDataFolderName;
  // The help file is written and opened only when this call creates the folder; if creating it
  // fails, the folder is still returned and recorded.
  if (!PathExists(folder) && CreateFolder(folder)) {
    GbText helpFile = folder + kHelpFileName;
    if (WriteFileAtomically(helpFile, BuiltInHelpText())) {
      shell.ShellOpen(helpFile, ShowMode::kMaximized);
    }
  }
  if (!shell.WriteRegistryText(kDataFolderRegistryKey, kDataFolderRegistryValue, folder)) {
    LogFailure("recording the data folder in the registry", kDataFolderRegistryKey);
  }
  return folder;
}

}  // namespace quillo
