/*
 * Builds the byte payloads a delivery places on the clipboard: Unicode and GBK text, DROPFILES
 * file lists, and registered marks for clipboard history. ToGbk narrows GB18030 to GBK and also
 * tests whether a path can be written as 8-bit text, which decides the encoding of the whole file
 * list.
 */
#include "delivery/clipboard_formats.h"

namespace quillo {
namespace {

constexpr std::uint32_t kDropFilesHeaderBytes = 20;

void AppendUint32(std::string& bytes, std::uint32_t value) {
  // Little-endian: 20 becomes the bytes 14 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// Equal only when the text holds no four-byte character, no lone high byte and no euro sign, since
// each of those is rewritten.
bool FitsGbk(const GbText& text) { return ToGbk(text) == text; }

}  // namespace

std::string ToGbk(const GbText& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    const std::string_view character(text.data() + pos, length);
    if (character == "\xA2\xE3") {
      bytes.push_back('\x80');  // the euro sign
    } else if (length == 4 || (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80)) {
      bytes.push_back('?');
    } else {
      bytes.append(character);
    }
    pos += length;
  }
  return bytes;
}

ClipboardContent TextFormats(const GbText& text) {
  std::string unicode = Utf16LeBytes(ToUtf16(text));
  // Two NUL bytes make one UTF-16 terminator; the 8-bit form below needs only one.
  unicode.append(2, '\0');
  std::string eightBit = ToGbk(text);
  eightBit.push_back('\0');
  return {{.standard = StandardFormat::kUnicodeText, .bytes = std::move(unicode)},
          {.standard = StandardFormat::kText, .bytes = std::move(eightBit)}};
}

std::string DropFilesBlock(const std::vector<GbText>& paths, bool readerUsesGbk) {
  // 8-bit names are read in the reader's own code page.
  bool wide = !readerUsesGbk;
  for (const GbText& path : paths) wide = wide || !FitsGbk(path);
  std::string block;
  AppendUint32(block, kDropFilesHeaderBytes);  // pFiles
  AppendUint32(block, 0);                      // pt.x
  AppendUint32(block, 0);                      // pt.y
  AppendUint32(block, 0);                      // fNC
  AppendUint32(block, wide ? 1 : 0);           // fWide
  for (const GbText& path : paths) {
    if (wide) {
      block += Utf16LeBytes(ToUtf16(path));
      block.append(2, '\0');
    } else {
      block += path;
      block.push_back('\0');
    }
  }
  // This is the empty name that ends the list. One path "a" gives 23 bytes narrow (20 + 'a' NUL +
  // NUL) and 26 bytes wide (20 + 61 00 00 00 + 00 00).
  block.append(wide ? 2 : 1, '\0');
  return block;
}

ClipboardContent DeliveryMarks() {
  const std::string dwordZero(4, '\0');
  return {{.name = kExcludeFromMonitorsFormat, .bytes = dwordZero},
          {.name = kIncludeInHistoryFormat, .bytes = dwordZero}};
}

ClipboardContent RestoreMarks() {
  const std::string dwordZero(4, '\0');
  return {{.name = kIncludeInHistoryFormat, .bytes = dwordZero},
          {.name = kUploadToCloudFormat, .bytes = dwordZero}};
}

}  // namespace quillo
