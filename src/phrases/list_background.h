// The striped picture tiled behind the phrase lists: each 27-pixel row ends in a thin line, and
// rows alternate white and near-white.
#pragma once

#include <string>

#include "core/ports/system_shell.h"

namespace quillo {

std::string ListBackgroundPng();
// Writes the picture to the temporary folder (replacing an earlier one that differs); its path,
// or empty.
GbText WriteListBackground(SystemShell& shell);

}  // namespace quillo
