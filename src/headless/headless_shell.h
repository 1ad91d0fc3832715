// The shell of a headless desktop: the user's folders inside the system's root folder on the
// host, the system's registry, and the targets opened, kept for the tests.
#pragma once

#include <vector>

#include "core/ports/system_shell.h"
#include "headless/headless_system.h"

namespace quillo {

struct ShellOpenCall {
  GbText target;
  ShowMode mode;
};

class HeadlessShell : public SystemShell {
 public:
  explicit HeadlessShell(HeadlessSystem& system) : system_(system) {}

  // Made on first use, as the system's folders exist.
  GbText FolderPath(SpecialFolder folder) override;
  void ShellOpen(const GbText& target, ShowMode mode) override { opens_.push_back({target, mode}); }
  GbText ReadRegistryText(const GbText& key, const GbText& valueName) override;
  bool WriteRegistryText(const GbText& key, const GbText& valueName, const GbText& value) override;
  bool DeleteRegistryValue(const GbText& key, const GbText& valueName) override;
  GbText ProgramPath() override { return system_.root + "\\Programs\\Quillo.exe"; }

  const std::vector<ShellOpenCall>& ShellOpens() const { return opens_; }

 private:
  HeadlessSystem& system_;
  std::vector<ShellOpenCall> opens_;
};

}  // namespace quillo
