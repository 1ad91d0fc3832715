// The system clipboard: read and written by value, or offered as promises that the program
// redeems when another program reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text/text.h"

namespace quillo {

// The formats the program puts on the clipboard itself, by meaning; the backend knows their
// numbers. kOther is any other format, known by the system's id or its registered name.
enum class StandardFormat : std::uint8_t {
  kOther,
  kText,         // 8-bit text in the system's code page for other programs, NUL-terminated
  kUnicodeText,  // UTF-16LE, NUL-terminated
  kFileList,     // a DROPFILES block
  kPicture,      // a device-independent bitmap (BITMAPINFOHEADER, then rows bottom-up)
};

// One format on the clipboard with its data by value. A standard format is named by its
// meaning; a registered format (an id from 0xC000) carries its name, as ids differ between
// sessions and names do not; any other carries the system's id.
struct ClipboardFormat {
  StandardFormat standard = StandardFormat::kOther;
  std::uint32_t id = 0;  // kOther formats without a name
  GbText name{};         // initialised, so designated initialisers may leave it out
  std::string bytes{};
  bool operator==(const ClipboardFormat&) const = default;
};

// The clipboard's formats in the order the clipboard lists them.
using ClipboardContent = std::vector<ClipboardFormat>;

// Asked when a program asks for a promised clipboard format, with the asking program's process
// id (0 when it opened the clipboard without a window, so it cannot be told): true hands the
// data over, false leaves the asking program without it and the promise standing for the next
// one.
using ClipboardReadHandler = std::function<bool(std::uint32_t readerProcess)>;

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's text (empty when it holds none).
  virtual GbText ClipboardText() = 0;
  // Every format on the clipboard, in order and by value, until `limit` have been read; a
  // format whose data cannot be had is left out. Nothing when another program keeps the
  // clipboard open for longer than about half a second.
  virtual std::optional<ClipboardContent> ReadClipboard(std::size_t limit) = 0;
  // Empties the clipboard and puts `content` on it in order, a named format under the id its
  // name is registered as. False when the clipboard stays busy or a format was not placed.
  virtual bool WriteClipboard(const ClipboardContent& content) = 0;
  // Empties the clipboard and puts `promised` on it as promises, then `immediate` by value.
  // When another program asks for a promised format, `onRead` is asked on the UI thread
  // whether to hand the data over; once handed over it stays on the clipboard for every
  // reader. This program's own reads (ReadClipboard, ClipboardText) take the data without
  // redeeming the promise. The promises end when the clipboard next changes. False when the
  // clipboard stays busy or a format was not placed.
  virtual bool OfferClipboard(const ClipboardContent& promised, const ClipboardContent& immediate,
                              ClipboardReadHandler onRead) = 0;
  // True when other programs read 8-bit text (kText, 8-bit file names) as GBK, the system's
  // code page on Chinese Windows.
  virtual bool OthersReadEightBitAsGbk() = 0;
};

}  // namespace quillo
