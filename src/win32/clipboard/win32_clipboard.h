// The clipboard on Win32: read and written by value, or offered as promises (delayed
// rendering) that a window of its own redeems when another program reads them.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ports/clipboard.h"

namespace quillo {

// Made on the UI thread, where the promises are redeemed.
class Win32Clipboard final : public Clipboard {
 public:
  explicit Win32Clipboard(HINSTANCE instance);
  // The owner window goes: promises that still stand become data.
  ~Win32Clipboard() override;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  GbText ClipboardText() override;
  std::optional<ClipboardContent> ReadClipboard(std::size_t limit) override;
  bool WriteClipboard(const ClipboardContent& content) override;
  bool OfferClipboard(const ClipboardContent& promised, const ClipboardContent& immediate,
                      ClipboardReadHandler onRead) override;
  bool OthersReadEightBitAsGbk() override { return GetACP() == 936; }

  // Before the process ends: the owner window's destruction makes data of the promises that
  // still stand, which the process's end would leave on the clipboard as formats without data.
  void MakePromisesData();

 private:
  // What the clipboard holds as promises of ours, by the id each is registered under.
  struct PromisedFormat {
    UINT id;
    std::string bytes;
    GbText label;
  };
  static LRESULT CALLBACK OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Our own unredeemed promise of `format`, or null.
  const PromisedFormat* OwnPromise(UINT format) const;
  // The clipboard's promises: a program asks for one (the reader holds the clipboard open),
  // this program ends (all are rendered while it still owns the clipboard), or the clipboard
  // is emptied (they are gone).
  void RenderPromisedFormat(UINT format);
  void RenderAllPromisedFormats();
  void ForgetPromisedFormats();

  HWND ownerWindow_ = nullptr;  // owns what this program puts on the clipboard
  // What the clipboard holds as promises of ours.
  std::vector<PromisedFormat> promised_;
  std::vector<UINT> placedIds_;  // every format we put there, promised or not
  ClipboardReadHandler onPromisedRead_;
};

}  // namespace quillo
