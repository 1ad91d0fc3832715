/*
 * Writes one setting; a failed write is logged with the section, key and settings file path.
 */
#include "ui/services.h"

#include "core/storage/diagnostic_log.h"

namespace quillo {

void Services::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  if (!settings.WriteSetting(section, key, value)) {
    LogFailure("writing setting " + GbText(section) + "/" + GbText(key), settings.Path());
  }
}

}  // namespace quillo
