/*
 * Leaves a missing help file uncreated; the shell open is attempted even when the rewrite fails.
 */
#include "maintenance/help.h"

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/text/help_text.h"

namespace quillo {

void ShowHelp(SystemShell& shell, const DataFiles& files) {
  if (PathExists(files.help) && !WriteFileAtomically(files.help, BuiltInHelpText())) {
    LogFailure("rewriting the help file", files.help);
  }
  shell.ShellOpen(files.help, ShowMode::kMaximized);
}

}  // namespace quillo
