// "Set up.ini": sections of key=value lines in GB18030 with CR LF line ends. Every write goes
// to disk at once and never leaves a half-written file.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace quillo {

// Longest value returned by a read; longer values are cut on a character boundary.
inline constexpr std::size_t kMaxSettingBytes = 10239;

// Pure text operations on the file's content, so they can be tested without files.
// Section and key names match without regard to the case of ASCII letters.
GbText ReadSettingFrom(std::string_view content, std::string_view section, std::string_view key,
                       std::string_view defaultValue);
// Returns the content with the key written: replaced in place when present, appended at the
// end of its section when new, in a new section at the end of the file when the section is new.
GbText WriteSettingTo(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value);

class SettingsFile {
 public:
  SettingsFile() = default;
  explicit SettingsFile(GbText path) : path_(std::move(path)) {}

  const GbText& Path() const { return path_; }
  void SetPath(GbText path) { path_ = std::move(path); }

  // The stored value, or `defaultValue` when the file, the section or the key is missing.
  GbText ReadSetting(std::string_view section, std::string_view key,
                     std::string_view defaultValue = {}) const;
  // Its leading decimal integer (0 when there is none).
  int ReadSettingInt(std::string_view section, std::string_view key,
                     std::string_view defaultValue = {}) const;
  // Creates the file on the first write; fails silently when the folder does not exist.
  bool WriteSetting(std::string_view section, std::string_view key, std::string_view value);

 private:
  GbText path_;
};

}  // namespace quillo
