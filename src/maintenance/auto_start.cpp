/*
 * Keeps the Run-key value that starts the program with Windows. It is written as the quoted
 * program path, read back with or without quotes, deleted to turn auto-start off, and rewritten
 * when it names another path. Failures are logged rather than returned, except by
 * ReconcileAutoStart.
 */
#include "maintenance/auto_start.h"

#include "core/storage/diagnostic_log.h"

namespace quillo {

GbText AutoStartCommand(std::string_view programPath) {
  GbText command;
  command.reserve(programPath.size() + 2);
  command.append(1, '"').append(programPath).append(1, '"');
  return command;
}

GbText AutoStartPath(std::string_view storedValue) {
  // Both ends must be quotes, so a value that is a single quote stays as it is.
  if (storedValue.size() >= 2 && storedValue.front() == '"' && storedValue.back() == '"') {
    storedValue = storedValue.substr(1, storedValue.size() - 2);
  }
  return GbText(storedValue);
}

void SetAutoStart(SystemShell& shell, bool on) {
  const bool done = on ? shell.WriteRegistryText(kRunKey, kAutoStartValue,
                                                   AutoStartCommand(shell.ProgramPath()))
                       : shell.DeleteRegistryValue(kRunKey, kAutoStartValue);
  if (!done) LogFailure(on ? "turning auto-start on" : "turning auto-start off", kRunKey);
}

bool ReconcileAutoStart(SystemShell& shell) {
  const GbText stored = AutoStartPath(shell.ReadRegistryText(kRunKey, kAutoStartValue));
  if (stored.empty()) return false;
  const GbText program = shell.ProgramPath();
  // A match ignoring ASCII case needs no rewrite.
  if (EqualsIgnoringAsciiCase(stored, program)) return true;
  if (shell.WriteRegistryText(kRunKey, kAutoStartValue, AutoStartCommand(program))) return true;
  LogFailure("following the moved program in auto-start", kRunKey);
  return false;
}

}  // namespace quillo
