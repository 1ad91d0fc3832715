/*
 * Turns a secret into a blob bound to the current user and back, through CryptProtectData and
 * CryptUnprotectData with prompts forbidden. Each call first checks that crypt32.dll can be
 * delay-loaded, returning nullopt without a log line if it cannot, and returns nullopt after
 * logging if the call fails. The system's output buffer is held by LocalBytes, so it is freed
 * after its bytes are copied into the returned string.
 */
#include "win32/desktop/win32_vault.h"

#include <windows.h>
#include <dpapi.h>

#include "win32/base/delay_loaded_dll.h"
#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"

namespace quillo {
namespace {

// The Data Protection API allocates its output with LocalAlloc, so it is given back with
// LocalFree.
struct FreeLocal {
  void operator()(BYTE* bytes) const { LocalFree(bytes); }
};
using LocalBytes = UniqueResource<BYTE*, FreeLocal>;

// The cast drops const only because DATA_BLOB's pointer is not const; these input blobs are only
// read.
DATA_BLOB BlobOf(std::string_view bytes) {
  return {static_cast<DWORD>(bytes.size()),
          reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

}  // namespace

std::optional<std::string> Win32Vault::Protect(std::string_view secret) {
  DATA_BLOB in = BlobOf(secret);
  DATA_BLOB out{};
  // No prompt may ever appear: the panel never takes the focus.
  if (!DelayLoadedDllReady(L"crypt32.dll")) return std::nullopt;
  // cbData is a DWORD, so a longer input cannot be described by the blob.
  if (secret.size() > MAXDWORD ||
      !CryptProtectData(&in, L"Quillo", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                        &out)) {
    LogLastError("protecting a password");
    return std::nullopt;
  }
  // Frees the output when the function returns, after the return value has copied it.
  LocalBytes owned(out.pbData);
  return std::string(reinterpret_cast<const char*>(out.pbData), out.cbData);
}

std::optional<std::string> Win32Vault::Unprotect(std::string_view blob) {
  DATA_BLOB in = BlobOf(blob);
  DATA_BLOB out{};
  if (!DelayLoadedDllReady(L"crypt32.dll")) return std::nullopt;
  if (blob.size() > MAXDWORD ||
      !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
    LogLastError("reading back a protected password");
    return std::nullopt;
  }
  LocalBytes owned(out.pbData);
  std::string secret(reinterpret_cast<const char*>(out.pbData), out.cbData);
  // The plaintext is wiped from the system's buffer before it is freed; only the returned copy
  // holds it.
  SecureZeroMemory(out.pbData, out.cbData);
  return secret;
}

}  // namespace quillo
