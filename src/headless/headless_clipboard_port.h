// A headless program's side of the system's clipboard (HeadlessClipboard): reading it takes
// the time its owner needs to render each format, and a clipboard manager on the system reads
// every offer at once.
#pragma once

#include "core/ports/clipboard.h"
#include "headless/headless_event_loop.h"
#include "headless/headless_system.h"

namespace quillo {

class HeadlessClipboardPort : public Clipboard {
 public:
  HeadlessClipboardPort(HeadlessSystem& system, HeadlessEventLoop& loop)
      : system_(system), loop_(loop) {}

  GbText ClipboardText() override {
    ++reads_;
    return system_.clipboard.Text().value_or(GbText());
  }
  std::optional<ClipboardContent> ReadClipboard(std::size_t limit) override;
  bool WriteClipboard(const ClipboardContent& content) override;
  bool OfferClipboard(const ClipboardContent& promised, const ClipboardContent& immediate,
                      ClipboardReadHandler onRead) override;
  bool OthersReadEightBitAsGbk() override { return system_.ansiCodePage == 936; }
  // How often this program read the clipboard, whole or its text.
  int Reads() const { return reads_; }

 private:
  HeadlessSystem& system_;
  HeadlessEventLoop& loop_;
  int reads_ = 0;
};

}  // namespace quillo
