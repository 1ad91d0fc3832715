// The secret vault of a headless program: a reversible stand-in for the platform's, whose blobs
// name the user and computer that made them. A blob of another owner is refused, as the
// platform refuses a backup restored for another user or on another computer.
#pragma once

#include <string>

#include "core/ports/secret_vault.h"

namespace quillo {

class HeadlessVault : public SecretVault {
 public:
  std::optional<std::string> Protect(std::string_view secret) override;
  std::optional<std::string> Unprotect(std::string_view blob) override;

  // The user and computer this program runs as; a test changes it to stand for another.
  std::string owner = "user@computer";
  // False: the system refuses to protect anything.
  bool protects = true;
};

}  // namespace quillo
