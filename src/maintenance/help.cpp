#include "maintenance/help.h"

#include "core/application.h"
#include "core/file.h"
#include "core/help_text.h"

namespace quillo {

void ShowHelp(Application& app) {
  if (PathExists(app.files.help)) WriteFileAtomically(app.files.help, BuiltInHelpText());
  app.desktop.ShellOpen(app.files.help, ShowMode::kMaximized);
}

}  // namespace quillo
