// What a picture file says about itself in its headers: its format, its size, and for a GIF
// its frames, without decoding any pixels. Enough to refuse a file that is no picture, or is
// cut short, before it is stored or handed to the platform's decoder.
#pragma once

#include <string_view>
#include <vector>

namespace quillo {

enum class PictureKind { kNone, kGif, kPng, kJpeg, kBmp };

struct PictureFacts {
  PictureKind kind = PictureKind::kNone;
  int width = 0;
  int height = 0;
  // GIF: one per image in the file; other formats: 1.
  int frames = 0;
  // GIF: each frame's delay in milliseconds (0 without a graphic control block).
  std::vector<int> delaysMs;
  // GIF: the looping extension is present.
  bool loops = false;
  // The file's structure runs to its end marker (GIF trailer, PNG IEND, JPEG EOI, BMP size).
  bool complete = false;
};

PictureFacts ReadPictureFacts(std::string_view bytes);

}  // namespace quillo
