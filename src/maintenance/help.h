// The usage instructions, opened in the user's text editor.
#pragma once

#include "core/storage/data_folder.h"

namespace quillo {

// Rewrites the help file with the built-in text when it exists, then opens it maximised.
void ShowHelp(SystemShell& shell, const DataFiles& files);

}  // namespace quillo
