// Emoticons: the built-in pictures from the program's resources, and a picture's first frame
// as the device-independent bitmap the clipboard carries.
#include "win32/graphics/win32_pictures.h"

#include <windows.h>

#include <memory>
#include <string>

#include "win32/base/system_error.h"
#include "win32/graphics/gdi.h"
#include "win32/graphics/picture_image.h"
#include "win32/resource_ids.h"

namespace quillo {
namespace {

constexpr int kBuiltInEmoticons = 42;

// The program's resource `id`, which stays mapped for the life of the process; empty when
// there is none.
std::string_view ProgramResource(int id) {
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL loaded = found != nullptr ? LoadResource(program, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), SizeofResource(program, found)};
}

}  // namespace

std::string_view LargerBuiltInEmoticon(std::string_view bytes) {
  for (int number = 1; number <= kBuiltInEmoticons; ++number) {
    if (ProgramResource(IDR_FIRST_EMOTICON + number) == bytes) {
      return ProgramResource(IDR_FIRST_LARGE_EMOTICON + number);
    }
  }
  return {};
}

std::string Win32Pictures::BuiltInEmoticon(int number) {
  if (number < 1 || number > kBuiltInEmoticons) return {};
  const std::string_view bytes = ProgramResource(IDR_FIRST_EMOTICON + number);
  if (bytes.empty()) {
    LogLastError("读取内置表情资源", std::to_string(number));
    return {};
  }
  return std::string(bytes);
}

std::optional<std::string> Win32Pictures::PictureAsBitmap(std::string_view bytes) {
  std::unique_ptr<PictureImage> picture = PictureImage::Decode(bytes);
  if (!picture) return std::nullopt;
  picture->SelectFrame(0);
  const int width = picture->Width();
  const int height = picture->Height();
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as CF_DIB readers expect most
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(width) * height * 4;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                       &bits, nullptr, 0));
  MemoryDc dc(nullptr);
  if (!bitmap || !dc) {
    LogLastError("为表情建立位图");
    return std::nullopt;
  }
  {
    const SelectedObject selected(dc.Get(), bitmap.Get());
    const RECT area{0, 0, width, height};
    // Transparent parts show white, as they look in a chat window.
    FillRect(dc.Get(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    picture->Draw(dc.Get(), area, PictureImage::Fit::kStretch);
    GdiFlush();
  }
  std::string dib(reinterpret_cast<const char*>(&header), sizeof header);
  const std::size_t pixels = header.biSizeImage;
  dib.append(static_cast<const char*>(bits), pixels);
  // Opaque: readers that take the fourth byte as alpha would otherwise show nothing.
  for (std::size_t i = sizeof header + 3; i < dib.size(); i += 4) dib[i] = '\xFF';
  return dib;
}

}  // namespace quillo
