/*
 * Reads a picture's kind, size, frame count and completeness from its leading bytes, without
 * decoding any pixels. The signature picks one reader, and each reader fills only what it finds. A
 * reader that finds a truncated or malformed structure returns early and leaves `complete` false.
 * Unknown bytes give default facts.
 */
#include "core/pictures/picture_facts.h"

#include <cstdint>
#include <cstdlib>

namespace quillo {
namespace {

// Byte readers for little- and big-endian fields. Callers check the bounds before calling them.
unsigned Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
unsigned Le16(std::string_view b, std::size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
std::uint32_t Be32(std::string_view b, std::size_t at) {
  return std::uint32_t{Byte(b, at)} << 24 | Byte(b, at + 1) << 16 | Byte(b, at + 2) << 8 | Byte(b, at + 3);
}
std::int32_t Le32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(Le16(b, at) | std::uint32_t{Le16(b, at + 2)} << 16);
}

// Steps over GIF data sub-blocks; false when they run past the end.
bool SkipSubBlocks(std::string_view b, std::size_t& at, std::string_view* first = nullptr) {
  bool isFirst = true;
  while (at < b.size()) {
    const unsigned length = Byte(b, at++);
    if (length == 0) return true;
    if (at + length > b.size()) return false;
    // Only the first sub-block is handed back, because that is where the labels that are read keep
    // their data.
    if (isFirst && first != nullptr) *first = b.substr(at, length);
    isFirst = false;
    at += length;
  }
  return false;
}

void ReadGif(std::string_view b, PictureFacts& facts) {
  // 13 bytes are the fixed header, which holds the size at offsets 6 and 8 and the flags at offset
  // 10.
  if (b.size() < 13) return;
  facts.kind = PictureKind::kGif;
  facts.width = static_cast<int>(Le16(b, 6));
  facts.height = static_cast<int>(Le16(b, 8));
  std::size_t at = 13;
  // The colour table size is 3 << (n + 1). For n = 7 that is 3 × 256 = 768 bytes.
  if (Byte(b, 10) & 0x80) at += 3u << ((Byte(b, 10) & 7) + 1);
  int pendingDelay = 0;
  while (at < b.size()) {
    const unsigned block = Byte(b, at++);
    if (block == 0x3B) {
      facts.complete = true;
      return;
    }
    if (block == 0x21) {
      if (at >= b.size()) return;
      const unsigned label = Byte(b, at++);
      std::string_view first;
      if (!SkipSubBlocks(b, at, &first)) return;
      // The delay is stored in hundredths of a second and converted to milliseconds, so 5 becomes
      // 50 ms. It is held until the next image block and applies to that frame only.
      if (label == 0xF9 && first.size() >= 4) pendingDelay = static_cast<int>(Le16(first, 1)) * 10;
      if (label == 0xFF && first == "NETSCAPE2.0") facts.loops = true;
    } else if (block == 0x2C) {
      // Ten bytes cover the nine-byte descriptor and the code-size byte that follows it.
      if (at + 10 > b.size()) return;
      const unsigned flags = Byte(b, at + 8);
      at += 9;
      if (flags & 0x80) at += 3u << ((flags & 7) + 1);
      ++at;  // the LZW minimum code size
      if (at > b.size() || !SkipSubBlocks(b, at)) return;
      ++facts.frames;
      facts.delaysMs.push_back(pendingDelay);
      pendingDelay = 0;
    } else {
      // Any other block byte ends the scan, and the picture stays incomplete.
      return;
    }
  }
}

void ReadPng(std::string_view b, PictureFacts& facts) {
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return;
  facts.kind = PictureKind::kPng;
  // The top bit is masked off, so a width or height stays a non-negative int.
  facts.width = static_cast<int>(Be32(b, 16) & 0x7FFFFFFF);
  facts.height = static_cast<int>(Be32(b, 20) & 0x7FFFFFFF);
  facts.frames = 1;
  std::size_t at = 8;
  while (at + 12 <= b.size()) {
    // The length is 64-bit, so `at + 12 + length` cannot wrap around. Twelve bytes are the length,
    // the type and the CRC.
    const std::uint64_t length = Be32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    if (at + 12 + length > b.size()) return;
    at += 12 + length;
    if (type == "IEND") {
      facts.complete = true;
      return;
    }
  }
}

void ReadJpeg(std::string_view b, PictureFacts& facts) {
  facts.kind = PictureKind::kJpeg;
  facts.frames = 1;
  std::size_t at = 2;
  // The scan stops at the first byte that is not a marker, before any size is found.
  while (at + 4 <= b.size() && Byte(b, at) == 0xFF) {
    const unsigned marker = Byte(b, at + 1);
    const std::size_t length = Byte(b, at + 2) << 8 | Byte(b, at + 3);
    const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                             marker != 0xC8 && marker != 0xCC;
    if (frameHeader && at + 9 <= b.size()) {
      // The frame header stores the height before the width.
      facts.height = static_cast<int>(Byte(b, at + 5) << 8 | Byte(b, at + 6));
      facts.width = static_cast<int>(Byte(b, at + 7) << 8 | Byte(b, at + 8));
      break;
    }
    if (marker == 0xDA) break;  // the scan starts before any frame header: no size
    at += 2 + length;
  }
  // The end-of-image marker closes the file; some writers pad a few bytes after it.
  const std::size_t tail = b.size() > 64 ? b.size() - 64 : 0;
  // The end marker is searched for only in the last 64 bytes, so short padding is tolerated.
  // Without a width the file never counts as complete.
  facts.complete = facts.width > 0 && b.find("\xFF\xD9", tail) != std::string_view::npos;
}

void ReadBmp(std::string_view b, PictureFacts& facts) {
  if (b.size() < 26) return;
  facts.kind = PictureKind::kBmp;
  facts.frames = 1;
  facts.width = std::abs(Le32(b, 18));
  facts.height = std::abs(Le32(b, 22));
  const std::uint32_t declared = static_cast<std::uint32_t>(Le32(b, 2));
  // The declared total size must fit within the bytes given and be at least the 26 bytes read
  // here.
  facts.complete = declared <= b.size() && declared >= 26;
}

}  // namespace

PictureFacts ReadPictureFacts(std::string_view bytes) {
  PictureFacts facts;
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
    ReadGif(bytes, facts);
  } else if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
    ReadPng(bytes, facts);
  } else if (bytes.starts_with("\xFF\xD8\xFF")) {
    ReadJpeg(bytes, facts);
  } else if (bytes.starts_with("BM")) {
    ReadBmp(bytes, facts);
  }
  // A zero or negative size makes any kind incomplete, whatever its reader found.
  if (facts.width <= 0 || facts.height <= 0) facts.complete = false;
  return facts;
}

}  // namespace quillo
