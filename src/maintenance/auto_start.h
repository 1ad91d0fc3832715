// Starting with Windows: the program's path under the user's Run key.
#pragma once

#include <string_view>

#include "core/ports/system_shell.h"

namespace quillo {

inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kAutoStartValue[] = "Quillo";

// The value as written: the path in quotes, so a path with spaces starts the right program.
GbText AutoStartCommand(std::string_view programPath);
// The path in a stored value, quoted or not.
GbText AutoStartPath(std::string_view storedValue);

void SetAutoStart(SystemShell& shell, bool on);
// Follows a moved program file: an entry naming another path is rewritten with the current
// one. True when auto-start is on afterwards.
bool ReconcileAutoStart(SystemShell& shell);

}  // namespace quillo
