// Protection of secrets at rest, bound to the user who protects them on this computer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo {

class SecretVault {
 public:
  virtual ~SecretVault() = default;

  // An opaque blob that only Unprotect by the same user on the same computer turns back into
  // `secret`; nothing when the system refuses.
  virtual std::optional<std::string> Protect(std::string_view secret) = 0;
  // Nothing for a blob of another user or computer, or for bytes that are no blob.
  virtual std::optional<std::string> Unprotect(std::string_view blob) = 0;
};

}  // namespace quillo
