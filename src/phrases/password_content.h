// The stored content of a password entry: protected by the user's secret vault, marked so that
// a password an earlier version wrote in the clear is told apart and still read.
#pragma once

#include <optional>
#include <string_view>

#include "core/ports/secret_vault.h"
#include "core/text/text.h"

namespace quillo {

// True when `stored` is a protected password (a mark no typed password starts with, then the
// vault's blob in hexadecimal digits).
bool IsProtectedPassword(std::string_view stored);
// The stored form of `password`; nothing when the vault refuses.
std::optional<GbText> ProtectPassword(SecretVault& vault, std::string_view password);
// The password itself; a password stored in the clear is itself. Nothing when the vault cannot
// read it back (another user's or computer's) or the stored form is damaged.
std::optional<GbText> ClearPassword(SecretVault& vault, std::string_view stored);

}  // namespace quillo
