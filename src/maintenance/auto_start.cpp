#include "maintenance/auto_start.h"

namespace quillo {

GbText AutoStartCommand(std::string_view programPath) {
  GbText command;
  command.reserve(programPath.size() + 2);
  command.append(1, '"').append(programPath).append(1, '"');
  return command;
}

GbText AutoStartPath(std::string_view storedValue) {
  if (storedValue.size() >= 2 && storedValue.front() == '"' && storedValue.back() == '"') {
    storedValue = storedValue.substr(1, storedValue.size() - 2);
  }
  return GbText(storedValue);
}

void SetAutoStart(Desktop& desktop, bool on) {
  if (on) {
    desktop.WriteRegistryText(kRunKey, kAutoStartValue, AutoStartCommand(desktop.ProgramPath()));
  } else {
    desktop.DeleteRegistryValue(kRunKey, kAutoStartValue);
  }
}

bool ReconcileAutoStart(Desktop& desktop) {
  const GbText stored = AutoStartPath(desktop.ReadRegistryText(kRunKey, kAutoStartValue));
  if (stored.empty()) return false;
  const GbText program = desktop.ProgramPath();
  if (EqualsIgnoringAsciiCase(stored, program)) return true;
  return desktop.WriteRegistryText(kRunKey, kAutoStartValue, AutoStartCommand(program));
}

}  // namespace quillo
