// The secret vault on Win32: the Data Protection API for the current user, which binds a blob
// to the user's logon credentials on this computer.
#pragma once

#include "core/ports/secret_vault.h"

namespace quillo {

class Win32Vault final : public SecretVault {
 public:
  std::optional<std::string> Protect(std::string_view secret) override;
  std::optional<std::string> Unprotect(std::string_view blob) override;
};

}  // namespace quillo
