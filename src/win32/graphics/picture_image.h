// Pictures decoded with GDI+ (BMP, JPG, PNG, GIF with its frames) and drawn into a rectangle.
// The program's own PNG files are read, scaled and drawn without GDI+ (core/pictures/).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/pictures/png_reader.h"
#include "win32/base/unique_handle.h"
#include "win32/graphics/gdi.h"

namespace Gdiplus {
class Image;
}

namespace quillo {

// GDI+ starts with the first picture that needs it (its DLL is delay-loaded: a start that shows
// only the program's own pictures never maps it) and ends with this object. Pictures may only
// be decoded and drawn while it lives.
class GdiplusSession {
 public:
  GdiplusSession() = default;
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
};

class PictureImage {
 public:
  // Nullptr when the bytes are no picture GDI+ can read.
  static std::unique_ptr<PictureImage> Decode(std::string_view bytes);
  // From a file; nullptr when it cannot be read.
  static std::unique_ptr<PictureImage> Load(const std::wstring& path);
  ~PictureImage();
  PictureImage(const PictureImage&) = delete;
  PictureImage& operator=(const PictureImage&) = delete;

  int Width() const;
  int Height() const;
  int FrameCount() const { return static_cast<int>(delaysMs_.size()); }
  // How long frame `index` stays, in milliseconds.
  int FrameDelayMs(int index) const;
  void SelectFrame(int index);

  enum class Fit { kScaleToFit, kStretch };
  // Draws the selected frame into `area`: scaled to fit and centred, or stretched to fill.
  void Draw(HDC dc, const RECT& area, Fit fit) const;
  // A transparent 32-bit premultiplied-alpha bitmap of the given size with the selected frame
  // drawn into `place` (smoothly scaled to its size).
  UniqueBitmap ToBitmap(int width, int height, const RECT& place) const;

 private:
  PictureImage(UniqueCom<IStream> stream, std::unique_ptr<Gdiplus::Image> image);
  // One of the program's own PNG files, or nullptr when `bytes` is not one.
  static std::unique_ptr<PictureImage> FromOwnPng(std::string_view bytes);
  void ReadFrames();
  // The own picture's pixels scaled into `place` of a bitmap `width` pixels wide.
  void ScaleOwnInto(std::uint8_t* bitmap, int width, int height, const RECT& place) const;

  UniqueCom<IStream> stream_;  // GDI+ reads from it for as long as the image lives
  std::optional<RgbaPicture> own_;  // one of the program's own pictures, without GDI+
  std::unique_ptr<Gdiplus::Image> image_;  // or any other, with it
  GUID frameDimension_{};
  std::vector<int> delaysMs_;
};

}  // namespace quillo
