#include "win32/widgets/fonts.h"

#include <cwchar>

namespace quillo {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool FaceInstalled(HDC dc, const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = GB2312_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The first installed face with Chinese glyphs; empty lets the font mapper pick one for the
// character set (under Wine, whatever CJK font the host has).
std::wstring ChooseFace() {
  // SimSun's glyphs fill its cell, so a 12-pixel cell still gives full-sized characters.
  static constexpr const wchar_t* kFaces[] = {
      L"SimSun", L"宋体", L"Microsoft YaHei", L"微软雅黑", L"WenQuanYi Micro Hei",
  };
  const WindowDc screen(nullptr);
  for (const wchar_t* face : kFaces) {
    if (FaceInstalled(screen.Get(), face)) return face;
  }
  return {};
}

}  // namespace

FontCache::FontCache() : face_(ChooseFace()) {}

HFONT FontCache::Get(int height, bool bold) {
  UniqueFont& font = fonts_[{height, bold, scale_.Dpi()}];
  if (!font) {
    LOGFONTW description{};
    // The window font is given by its line pitch, which the labels' row layouts rely on;
    // other sizes by their character height.
    description.lfHeight = height > 0 ? -scale_.ToPixels(height) : scale_.ToPixels(kWindowFontHeight);
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = GB2312_CHARSET;
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfQuality = CLEARTYPE_QUALITY;
    wcsncpy(description.lfFaceName, face_.c_str(), LF_FACESIZE - 1);
    font = UniqueFont(CreateFontIndirectW(&description));
  }
  return font ? font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace quillo
