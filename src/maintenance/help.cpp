#include "maintenance/help.h"

#include "core/diagnostic_log.h"
#include "core/file.h"
#include "core/help_text.h"

namespace quillo {

void ShowHelp(SystemShell& shell, const DataFiles& files) {
  if (PathExists(files.help) && !WriteFileAtomically(files.help, BuiltInHelpText())) {
    LogFailure("rewriting the help file", files.help);
  }
  shell.ShellOpen(files.help, ShowMode::kMaximized);
}

}  // namespace quillo
