// The hover tip: a small popup beside the window that shows an entry's content in the tip
// markup's colours. It never takes the focus or the pointer's clicks.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/backends/dpi_scale.h"
#include "ui/balloon_markup.h"
#include "ui/widgets.h"

namespace quillo {

class Balloon {
 public:
  // The tip's place comes in units of the screen at `scale`; its text is drawn in `font`.
  Balloon(HINSTANCE instance, HWND owner, HFONT font, DpiScale scale);
  ~Balloon();
  Balloon(const Balloon&) = delete;
  Balloon& operator=(const Balloon&) = delete;

  // Shows `markup` with its top-left corner at the screen point (in pixels), or its top-right
  // corner there when `opensLeft`; base text colour white on `fill`.
  void Show(POINT anchor, bool opensLeft, std::string_view markup, COLORREF fill);
  void Hide();
  // Shows the tree's balloon control as declared: from its place, caption, visibility and
  // colour.
  void Apply(const Control& balloon);
  HWND Window() const { return window_; }
  // The window's DPI changed: the font made for it and the scale of places and margins.
  void SetScale(HFONT font, DpiScale scale);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  SIZE Measure(HDC dc) const;
  std::wstring PlainText() const;

  HWND window_ = nullptr;
  HFONT font_;
  DpiScale scale_;
  MarkupLines lines_;
  COLORREF fill_ = 0;
};

}  // namespace quillo
