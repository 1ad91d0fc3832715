// The fonts of the window's controls: one face with the Chinese (GB2312) character set, made
// once per height and weight.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "ui/widgets.h"
#include "win32/graphics/gdi.h"

namespace quillo {

// Lines of the window font are 12 pixels apart; multi-line labels are laid out on that pitch.
inline constexpr int kWindowFontHeight = 12;

class FontCache {
 public:
  FontCache();

  HFONT WindowFont() { return Get(0, false); }
  // `height` in pixels of character height; 0 is the window font.
  HFONT Get(int height, bool bold);
  // The font a control declares.
  HFONT Of(const Control& control) { return Get(control.fontHeight, control.bold); }

 private:
  std::wstring face_;
  std::map<std::pair<int, bool>, UniqueFont> fonts_;
};

}  // namespace quillo
