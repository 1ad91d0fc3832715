/*
 * Shows a coloured tip window with lines of multicolour text near a point on screen, without
 * taking focus or catching the pointer. Apply turns a Control into a Show or Hide call, and Show
 * parses the markup into lines of segments, sizes the window from them and places it. Measure and
 * Paint both walk the same lines with the same font and padding, so the painted text fits the
 * window that Measure sized. WindowProc finds the Balloon through the pointer stored when the
 * window is created.
 */
#include "win32/widgets/balloon.h"

#include <algorithm>
#include <string>

#include "core/storage/diagnostic_log.h"
#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/graphics/gdi.h"

namespace quillo {
namespace {

constexpr wchar_t kBalloonClass[] = L"Quillo.Balloon";
constexpr COLORREF kBaseTextColor = RGB(255, 255, 255);
constexpr COLORREF kDefaultFill = RGB(42, 87, 154);
// In units.
constexpr int kPaddingX = 8;
constexpr int kPaddingY = 6;
constexpr int kLineGap = 3;

COLORREF Lighter(COLORREF color) {
  // Moves each channel a third of the way towards white: the default fill 42, 87, 154 gives a
  // frame of 113, 143, 187.
  auto mix = [](int channel) { return channel + (255 - channel) / 3; };
  return RGB(mix(GetRValue(color)), mix(GetGValue(color)), mix(GetBValue(color)));
}

int LineHeight(HDC dc, DpiScale scale) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Every line takes the font's height plus the scaled gap, so rows stay evenly spaced.
  return metrics.tmHeight + scale.ToPixels(kLineGap);
}

}  // namespace

Balloon::Balloon(HINSTANCE instance, HWND owner, HFONT font, DpiScale scale)
    : font_(font), scale_(scale) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // CS_DROPSHADOW gives the popup its shadow.
  windowClass.style = CS_DROPSHADOW;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kBalloonClass;
  RegisterClassExW(&windowClass);
  // Layered and transparent: the pointer passes through to whatever lies beneath, in any
  // program (HTTRANSPARENT alone passes it only to windows of this thread).
  window_ = CreateWindowExW(
      WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT,
      kBalloonClass, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr, instance, this);
  if (window_ == nullptr) {
    LogLastError("创建提示窗口");
  } else if (!SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA)) {
    LogLastError("设置提示窗口的透明度");
  }
}

Balloon::~Balloon() {
  if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK Balloon::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // The `this` passed to CreateWindowExW is kept for every later message. Messages that come
      // before WM_NCCREATE find no pointer, hence the null checks below.
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* balloon = reinterpret_cast<Balloon*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
      case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
      case WM_NCHITTEST:
        return HTTRANSPARENT;  // the pointer's messages go to what lies beneath
      case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would only add flicker.
        return 1;
      case WM_PAINT:
        if (balloon != nullptr) {
          balloon->Paint();
          return 0;
        }
        break;
      case WM_NCDESTROY:
        // Once the window is gone, Show and Hide do nothing and the destructor does not destroy it
        // again.
        if (balloon != nullptr) balloon->window_ = nullptr;
        break;
    }
  } catch (...) {
    // A failed paint leaves the tip as it was.
    LogCurrentFailure("绘制提示");
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

SIZE Balloon::Measure(HDC dc) const {
  SelectedObject font(dc, font_);
  int width = 0;
  for (const auto& line : lines_) {
    int lineWidth = 0;
    for (const MarkupSegment& segment : line) {
      const std::wstring text = ToWide(segment.text);
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      lineWidth += size.cx;
    }
    width = std::max(width, lineWidth);
  }
  // The gap belongs between lines only, so one is taken off: two lines with a 16-pixel font and a
  // 3-pixel gap come to 19 * 2 - 3 = 35 pixels before padding.
  const int height =
      LineHeight(dc, scale_) * static_cast<int>(lines_.size()) - scale_.ToPixels(kLineGap);
  return {width + 2 * scale_.ToPixels(kPaddingX), height + 2 * scale_.ToPixels(kPaddingY)};
}

void Balloon::Show(POINT anchor, bool opensLeft, std::string_view markup, COLORREF fill) {
  if (window_ == nullptr) return;
  // The text's own colours are laid over a white base.
  lines_ = ParseBalloonMarkup(markup, kBaseTextColor);
  SetWindowTextW(window_, PlainText().c_str());
  fill_ = fill;
  const SIZE size = Measure(WindowDc(window_).Get());

  // Opening left puts the tip's right edge on the anchor.
  int left = opensLeft ? anchor.x - size.cx : anchor.x;
  int top = anchor.y;
  // Keep the whole tip on the screen that holds the anchor.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    // The max comes last, so a tip wider than the work area keeps its left edge on screen. For
    // example, on a work area from 0 to 1920, a 200-wide tip at 1800 moves to 1720.
    left = std::max<int>(work.left, std::min<int>(left, work.right - size.cx));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - size.cy));
  }
  SetWindowPos(window_, HWND_TOPMOST, left, top, size.cx, size.cy,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // The window may already be showing at the same size, so the new text has to be repainted
  // explicitly.
  InvalidateRect(window_, nullptr, FALSE);
}

// The tip's text without its colours, as its window text for screen readers.
std::wstring Balloon::PlainText() const {
  std::wstring text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += L"\r\n";
    for (const MarkupSegment& segment : lines_[i]) text += ToWide(segment.text);
  }
  return text;
}

void Balloon::Hide() {
  if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
}

void Balloon::Apply(const Control& balloon) {
  if (!balloon.visible || balloon.caption.empty()) {
    Hide();
    return;
  }
  const COLORREF fill = balloon.fill != kDefaultColor ? balloon.fill : kDefaultFill;
  // The control's place is in units; the screen wants pixels at the current scale.
  const ScreenPoint anchor = scale_.ToPixels(ScreenPoint{balloon.place.left, balloon.place.top});
  Show({anchor.x, anchor.y}, balloon.opensLeft, balloon.caption, fill);
}

// The tip keeps its present size until the next Show measures it again.
void Balloon::SetScale(HFONT font, DpiScale scale) {
  font_ = font;
  scale_ = scale;
}

void Balloon::Paint() {
  BufferedPaint paint(window_);
  HDC dc = paint.Dc();
  FillSolid(dc, paint.Client(), fill_);
  FrameSolid(dc, paint.Client(), Lighter(fill_));
  SelectedObject font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const int lineHeight = LineHeight(dc, scale_);
  int y = scale_.ToPixels(kPaddingY);
  for (const auto& line : lines_) {
    int x = scale_.ToPixels(kPaddingX);
    for (const MarkupSegment& segment : line) {
      const std::wstring text = ToWide(segment.text);
      SetTextColor(dc, segment.color);
      TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      // Each segment starts where the previous one's measured width ends, just as Measure adds the
      // widths up.
      x += size.cx;
    }
    y += lineHeight;
  }
}

}  // namespace quillo
