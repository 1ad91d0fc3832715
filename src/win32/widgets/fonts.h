// The fonts of the window's controls: one face with the Chinese (GB2312) character set, made
// once per height, weight and DPI.
#pragma once

#include <windows.h>

#include <compare>
#include <map>
#include <string>

#include "core/backends/dpi_scale.h"
#include "ui/widgets.h"
#include "win32/graphics/gdi.h"

namespace quillo {

// Lines of the window font are 12 units apart; multi-line labels are laid out on that pitch.
inline constexpr int kWindowFontHeight = 12;

class FontCache {
 public:
  FontCache();

  // The fonts given from now on are made for `scale` (the window's DPI).
  void SetScale(DpiScale scale) { scale_ = scale; }
  DpiScale Scale() const { return scale_; }

  HFONT WindowFont() { return Get(0, false); }
  // `height` in units of character height; 0 is the window font.
  HFONT Get(int height, bool bold);
  // The font a control declares.
  HFONT Of(const Control& control) { return Get(control.fontHeight, control.bold); }

 private:
  struct Key {
    int height;
    bool bold;
    int dpi;
    auto operator<=>(const Key&) const = default;
  };

  std::wstring face_;
  DpiScale scale_;
  // Kept for every DPI the window has been at: a window moved back finds its fonts.
  std::map<Key, UniqueFont> fonts_;
};

}  // namespace quillo
