// A WinHTTP handle (session, connection or request), closed by its owner.
#pragma once

#include <windows.h>
#include <winhttp.h>

namespace quillo {

class WinHttpHandle {
 public:
  explicit WinHttpHandle(HINTERNET handle) : handle_(handle) {}
  ~WinHttpHandle() {
    if (handle_ != nullptr) WinHttpCloseHandle(handle_);
  }
  WinHttpHandle(const WinHttpHandle&) = delete;
  WinHttpHandle& operator=(const WinHttpHandle&) = delete;
  explicit operator bool() const { return handle_ != nullptr; }
  HINTERNET Get() const { return handle_; }

 private:
  HINTERNET handle_;
};

}  // namespace quillo
