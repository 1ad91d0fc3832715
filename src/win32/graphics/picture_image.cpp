#include "win32/graphics/picture_image.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "core/pictures/png_reader.h"
#include "core/pictures/scale_picture.h"
#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "win32/base/delay_loaded_dll.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

// Browsers show a GIF frame with no delay, or a very short one, for 100 ms.
constexpr int kDefaultFrameDelayMs = 100;
constexpr int kShortestFrameDelayMs = 20;

// A GDI+ status by its name in the GDI+ headers, which is what one searches for.
GbText StatusText(Gdiplus::Status status) {
  static constexpr const char* kNames[] = {
      "Ok", "GenericError", "InvalidParameter", "OutOfMemory", "ObjectBusy",
      "InsufficientBuffer", "NotImplemented", "Win32Error", "WrongState", "Aborted",
      "FileNotFound", "ValueOverflow", "AccessDenied", "UnknownImageFormat",
      "FontFamilyNotFound", "FontStyleNotFound", "NotTrueTypeFont", "UnsupportedGdiplusVersion",
      "GdiplusNotInitialized", "PropertyNotFound", "PropertyNotSupported", "ProfileNotFound",
  };
  const auto index = static_cast<std::size_t>(status);
  return "GDI+ " + std::string(index < std::size(kNames) ? kNames[index] : "?") + " (" +
         std::to_string(index) + ")";
}

// The decoded image, or nothing with the reason logged: a picture GDI+ cannot read, or one of
// no size.
std::unique_ptr<Gdiplus::Image> Decoded(Gdiplus::Image* decoded, std::string_view what) {
  std::unique_ptr<Gdiplus::Image> image(decoded);
  if (!image) {
    LogFailure(what, StatusText(Gdiplus::OutOfMemory));
    return nullptr;
  }
  if (image->GetLastStatus() != Gdiplus::Ok) {
    LogFailure(what, StatusText(image->GetLastStatus()));
    return nullptr;
  }
  if (image->GetWidth() == 0) {
    LogFailure(what, "宽度为 0");
    return nullptr;
  }
  return image;
}

std::mutex gdiplusMutex;
bool gdiplusTried = false;
ULONG_PTR gdiplusToken = 0;

// Whether GDI+ runs, starting it now if it was never tried.
bool GdiplusStarted() {
  const std::lock_guard lock(gdiplusMutex);
  if (!gdiplusTried) {
    gdiplusTried = true;
    if (DelayLoadedDllReady(L"gdiplus.dll")) {
      Gdiplus::GdiplusStartupInput input;
      const Gdiplus::Status status = Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
      if (status != Gdiplus::Ok) {
        gdiplusToken = 0;
        LogFailure("启动 GDI+", StatusText(status));
      }
    }
  }
  return gdiplusToken != 0;
}

}  // namespace

GdiplusSession::~GdiplusSession() {
  const std::lock_guard lock(gdiplusMutex);
  if (gdiplusToken != 0) Gdiplus::GdiplusShutdown(gdiplusToken);
  gdiplusToken = 0;
}

PictureImage::PictureImage(UniqueCom<IStream> stream, std::unique_ptr<Gdiplus::Image> image)
    : stream_(std::move(stream)), image_(std::move(image)) {
  if (image_) ReadFrames();
}

// The image goes before the stream it reads from: members are destroyed in reverse order.
PictureImage::~PictureImage() = default;

std::unique_ptr<PictureImage> PictureImage::FromOwnPng(std::string_view bytes) {
  std::optional<RgbaPicture> own = DecodeOwnPng(bytes);
  if (!own || own->width <= 0 || own->height <= 0) return nullptr;
  std::unique_ptr<PictureImage> picture(new PictureImage({}, nullptr));
  picture->own_ = std::move(own);
  picture->delaysMs_.assign(1, kDefaultFrameDelayMs);
  return picture;
}

std::unique_ptr<PictureImage> PictureImage::Decode(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  if (std::unique_ptr<PictureImage> own = FromOwnPng(bytes)) return own;
  if (!GdiplusStarted()) return nullptr;
  UniqueCom<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                              static_cast<UINT>(bytes.size())));
  if (!stream) {
    LogFailure("为图片建立内存流");
    return nullptr;
  }
  // The picture's bytes may be an entry's: only their size goes to the log.
  std::unique_ptr<Gdiplus::Image> image = Decoded(
      Gdiplus::Image::FromStream(stream.Get()), "解码图片 " + std::to_string(bytes.size()) + " 字节");
  if (!image) return nullptr;
  // The constructor is private to the class, out of std::make_unique's reach.
  return std::unique_ptr<PictureImage>(new PictureImage(std::move(stream), std::move(image)));
}

std::unique_ptr<PictureImage> PictureImage::Load(const std::wstring& path) {
  if (const std::optional<std::string> bytes = ReadWholeFile(FromWide(path))) {
    if (std::unique_ptr<PictureImage> own = FromOwnPng(*bytes)) return own;
  }
  if (!GdiplusStarted()) return nullptr;
  std::unique_ptr<Gdiplus::Image> image =
      Decoded(Gdiplus::Image::FromFile(path.c_str()), "读取图片 " + FromWide(path));
  if (!image) return nullptr;
  return std::unique_ptr<PictureImage>(new PictureImage({}, std::move(image)));
}

void PictureImage::ReadFrames() {
  delaysMs_.assign(1, kDefaultFrameDelayMs);
  if (image_->GetFrameDimensionsCount() == 0) return;
  image_->GetFrameDimensionsList(&frameDimension_, 1);
  const UINT frames = image_->GetFrameCount(&frameDimension_);
  if (frames <= 1) return;
  delaysMs_.assign(frames, kDefaultFrameDelayMs);
  const UINT size = image_->GetPropertyItemSize(PropertyTagFrameDelay);
  if (size < sizeof(Gdiplus::PropertyItem)) return;
  std::vector<std::uint8_t> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (image_->GetPropertyItem(PropertyTagFrameDelay, size, item) != Gdiplus::Ok) return;
  // One 32-bit value per frame, in hundredths of a second.
  const std::size_t count = std::min<std::size_t>(frames, item->length / sizeof(UINT));
  const auto* hundredths = static_cast<const UINT*>(item->value);
  for (std::size_t i = 0; i < count; ++i) {
    const int ms = static_cast<int>(hundredths[i]) * 10;
    delaysMs_[i] = ms < kShortestFrameDelayMs ? kDefaultFrameDelayMs : ms;
  }
}

int PictureImage::Width() const { return own_ ? own_->width : static_cast<int>(image_->GetWidth()); }
int PictureImage::Height() const { return own_ ? own_->height : static_cast<int>(image_->GetHeight()); }

int PictureImage::FrameDelayMs(int index) const {
  return index >= 0 && index < FrameCount() ? delaysMs_[index] : kDefaultFrameDelayMs;
}

void PictureImage::SelectFrame(int index) {
  if (FrameCount() > 1 && index >= 0 && index < FrameCount()) {
    image_->SelectActiveFrame(&frameDimension_, static_cast<UINT>(index));
  }
}

void PictureImage::Draw(HDC dc, const RECT& area, Fit fit) const {
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  if (areaWidth <= 0 || areaHeight <= 0) return;
  Gdiplus::Rect target(area.left, area.top, areaWidth, areaHeight);
  if (fit == Fit::kScaleToFit) {
    const double scale = std::min(static_cast<double>(areaWidth) / Width(),
                                  static_cast<double>(areaHeight) / Height());
    const int width = std::max(1, static_cast<int>(Width() * scale + 0.5));
    const int height = std::max(1, static_cast<int>(Height() * scale + 0.5));
    target = Gdiplus::Rect(area.left + (areaWidth - width) / 2, area.top + (areaHeight - height) / 2,
                           width, height);
  }
  if (own_) {
    const UniqueBitmap scaled = ToBitmap(target.Width, target.Height, {0, 0, target.Width, target.Height});
    MemoryDc source(dc);
    if (!scaled || !source) return;
    const SelectedObject selected(source.Get(), scaled.Get());
    GdiAlphaBlend(dc, target.X, target.Y, target.Width, target.Height, source.Get(), 0, 0,
                  target.Width, target.Height, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    return;
  }
  Gdiplus::Graphics graphics(dc);
  // Pictures are mostly drawn larger than they are (at a high DPI, or grown under the
  // pointer): bicubic keeps their edges smooth.
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // The filter reads past the picture's border; mirrored, it finds the border's own colours
  // there rather than blending a dark seam into the edge.
  Gdiplus::ImageAttributes edges;
  edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  graphics.DrawImage(image_.get(), target, 0, 0, Width(), Height(), Gdiplus::UnitPixel, &edges);
}

UniqueBitmap PictureImage::ToBitmap(int width, int height, const RECT& place) const {
  if (width <= 0 || height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return bitmap;
  if (own_) {
    ScaleOwnInto(static_cast<std::uint8_t*>(bits), width, height, place);
    return bitmap;
  }
  // GDI+ draws into the section as premultiplied ARGB, which is what image lists and
  // AlphaBlend expect.
  Gdiplus::Bitmap target(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
  Gdiplus::Graphics graphics(&target);
  graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  Gdiplus::ImageAttributes edges;
  edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  graphics.DrawImage(image_.get(),
                     Gdiplus::Rect(place.left, place.top, place.right - place.left,
                                   place.bottom - place.top),
                     0, 0, Width(), Height(), Gdiplus::UnitPixel, &edges);
  return bitmap;
}

void PictureImage::ScaleOwnInto(std::uint8_t* bitmap, int width, int height, const RECT& place) const {
  std::fill_n(bitmap, static_cast<std::size_t>(width) * height * 4, std::uint8_t{0});
  const int left = place.left;
  const int top = place.top;
  const int placeWidth = place.right - left;
  const int placeHeight = place.bottom - top;
  if (placeWidth <= 0 || placeHeight <= 0) return;
  const RgbaPicture scaled = ScalePicture(*own_, placeWidth, placeHeight);
  for (int y = std::max(0, -top); y < placeHeight && top + y < height; ++y) {
    for (int x = std::max(0, -left); x < placeWidth && left + x < width; ++x) {
      const std::uint8_t* from = &scaled.rgba[(static_cast<std::size_t>(y) * placeWidth + x) * 4];
      std::uint8_t* to = &bitmap[(static_cast<std::size_t>(top + y) * width + left + x) * 4];
      // A DIB's 32-bit pixels are blue, green, red, alpha in memory.
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = from[3];
    }
  }
}

}  // namespace quillo
