// The clipboard held open for one operation.
#pragma once

#include <windows.h>

namespace quillo {

// The clipboard, open for one operation and closed by the destructor. Another program may
// hold it for a moment, so opening is tried again for up to half a second; only giving up is
// worth a line in the log. The holder may be reading our own promises, one render request at a
// time, so the wait answers the requests sent to us meanwhile.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner);
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};


}  // namespace quillo
