// "Set up.ini": sections of key=value lines in GB18030 with CR LF line ends. Every write goes
// to disk at once and never leaves a half-written file.
//
// Reading follows the Windows profile rules: a "[name]" line starts a section (the name runs to
// the last "]"), a line's key runs to its first "=", blanks around section names, keys and values
// are ignored, names match without regard to the case of ASCII letters, lines before the first
// section, comment lines (";") and lines without "=" are not settings, and lines may end in
// CR LF, LF or CR. When a section or a key occurs twice, the first one counts. A write changes
// only the line of its key (or adds one) and keeps every other byte of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

// Longest value returned by a read; longer values are cut on a character boundary.
inline constexpr std::size_t kMaxSettingBytes = 10239;

// Pure text operations on the file's content, so they can be tested without files.
GbText ReadSettingFrom(std::string_view content, std::string_view section, std::string_view key,
                       std::string_view defaultValue);
// Returns the content with the key written: the value replaced in place when the key is present,
// a line appended after the last key line of its section when the key is new, the section
// appended at the end of the file when the section is new. A value ends at its first line break.
// Nothing when the section or key name cannot be stored (empty, a line break, a key with "=" or
// one that would read as a section or a comment).
std::optional<GbText> WriteSettingTo(std::string_view content, std::string_view section,
                                     std::string_view key, std::string_view value);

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
  // Creates the file on the first write; fails (false) when the folder does not exist, and never
  // replaces a file it cannot read.
  bool WriteSetting(std::string_view section, std::string_view key, std::string_view value);

 private:
  GbText path_;
};

}  // namespace quillo
