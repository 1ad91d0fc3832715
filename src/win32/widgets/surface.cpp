// Panels, tab containers and labels, and the colour rules every drawn control follows: what a
// control's surface is, what lies behind a transparent one, and which text colour reads on it.
#include "win32/widgets/win32_widgets.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr COLORREF kLightSurface = RGB(245, 248, 252);
constexpr COLORREF kFieldSurface = RGB(255, 255, 255);
constexpr COLORREF kDarkText = RGB(51, 51, 51);
constexpr COLORREF kLightText = RGB(255, 255, 255);
constexpr COLORREF kGreyText = RGB(150, 150, 150);
constexpr COLORREF kDefaultButton = RGB(42, 87, 154);

bool IsDark(COLORREF color) {
  return GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114 < 140 * 1000;
}

// Draws `text` left-aligned from the top of `area`: each CR LF starts a line, a line too long
// for the width wraps (at a space when it can, else between any two characters, as Chinese
// text does), and lines are `pitch` pixels apart.
void DrawLines(HDC dc, std::wstring_view text, const RECT& area, int pitch) {
  const int width = area.right - area.left;
  int y = area.top;
  std::size_t start = 0;
  while (start <= text.size() && y < area.bottom) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    start = end + 1;
    do {
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(dc, line.data(), static_cast<int>(line.size()), width, &fit, nullptr,
                            &size);
      std::size_t take = static_cast<std::size_t>(fit);
      if (take == 0 && !line.empty()) take = IS_HIGH_SURROGATE(line[0]) && line.size() > 1 ? 2 : 1;
      if (take < line.size()) {
        if (IS_LOW_SURROGATE(line[take]) && take > 1) --take;
        const std::size_t space = line.substr(0, take).find_last_of(L' ');
        if (space != std::wstring_view::npos && space > 0) take = space + 1;
      }
      ExtTextOutW(dc, area.left, y, ETO_CLIPPED, &area, line.data(), static_cast<UINT>(take),
                  nullptr);
      line.remove_prefix(take);
      y += pitch;
    } while (!line.empty() && y < area.bottom);
  }
}

bool Contains(const Rect& place, int x, int y) {
  return x >= place.left && x < place.left + place.width && y >= place.top &&
         y < place.top + place.height;
}

}  // namespace

COLORREF Win32Widgets::SurfaceColor(ControlId id) const {
  const Control& control = widgets_.Get(id);
  switch (control.kind) {
    case ControlKind::kWindow: case ControlKind::kPanel: case ControlKind::kTabs:
    case ControlKind::kLabel:
      return control.fill != kDefaultColor ? control.fill : kLightSurface;
    case ControlKind::kEdit: case ControlKind::kMultiLineEdit: case ControlKind::kList:
    case ControlKind::kCombo:
      return kFieldSurface;
    case ControlKind::kButton:
      if (control.fill != kDefaultColor) return control.fill;
      return control.button.normal != kDefaultColor ? control.button.normal : kDefaultButton;
    default:
      return BackgroundBehind(id);
  }
}

COLORREF Win32Widgets::BackgroundBehind(ControlId id) const {
  const Control& control = widgets_.Get(id);
  if (control.parent == kNoControl) return kLightSurface;
  // The nearest earlier sibling under the control's centre, else the parent.
  const std::vector<ControlId>& siblings = widgets_.Get(control.parent).children;
  const int centreX = control.place.left + control.place.width / 2;
  const int centreY = control.place.top + control.place.height / 2;
  auto at = std::find(siblings.rbegin(), siblings.rend(), id);
  for (auto below = at == siblings.rend() ? at : std::next(at); below != siblings.rend(); ++below) {
    const ControlId sibling = *below;
    if (windows_[sibling].hwnd != nullptr && OwnVisible(sibling) &&
        Contains(widgets_.Get(sibling).place, centreX, centreY)) {
      return SurfaceColor(sibling);
    }
  }
  return SurfaceColor(control.parent);
}

COLORREF Win32Widgets::TextColorOn(ControlId id, COLORREF background) const {
  const Control& control = widgets_.Get(id);
  if (!control.enabled) return kGreyText;
  if (control.text != kDefaultColor) return control.text;
  return IsDark(background) ? kLightText : kDarkText;
}

HFONT Win32Widgets::FontOf(ControlId id) {
  const Control& control = widgets_.Get(id);
  return fonts_.Get(control.fontHeight, control.bold);
}

void Win32Widgets::PaintSurface(ControlId id, HWND window) {
  const Control& control = widgets_.Get(id);
  if (control.kind == ControlKind::kTransparentLabel) {
    // Only the caption: what lies beneath has been painted already and shows around it.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    DrawCaption(id, dc, client, BackgroundBehind(id));
    EndPaint(window, &paint);
    return;
  }
  BufferedPaint paint(window);
  HDC dc = paint.Dc();
  const COLORREF background = SurfaceColor(id);
  FillSolid(dc, paint.Client(), background);
  if (control.kind == ControlKind::kPanel && control.border != kDefaultColor) {
    FrameSolid(dc, paint.Client(), control.border);
  }
  if (control.kind == ControlKind::kLabel) DrawCaption(id, dc, paint.Client(), background);
}

void Win32Widgets::DrawCaption(ControlId id, HDC dc, RECT client, COLORREF background) {
  const Control& control = widgets_.Get(id);
  if (control.caption.empty()) return;
  const std::wstring caption = ToWide(control.caption);
  const bool oneLine = caption.find(L'\n') == std::wstring::npos;
  HFONT font = FontOf(id);
  if (oneLine && control.fontHeight > 0) {
    // A large single line wider than its label (the status word in a wide face, a long tip)
    // is made smaller to fit, down to half its size; beyond that it is cut.
    SelectedObject measuring(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    if (size.cx > client.right && size.cx > 0) {
      const int fitting = control.fontHeight * static_cast<int>(client.right) / size.cx;
      font = fonts_.Get(std::max(fitting, control.fontHeight / 2), control.bold);
    }
  }
  SelectedObject selected(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColorOn(id, background));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  bool overButton = false;
  for (ControlId sibling : widgets_.Get(control.parent).children) {
    if (sibling == id) break;
    const Control& other = widgets_.Get(sibling);
    overButton |= other.kind == ControlKind::kButton && other.place == control.place;
  }
  if (overButton || (oneLine && metrics.tmHeight > client.bottom)) {
    // A label laid over a button stands for it, its caption placed as the button's; a caption
    // taller than its label keeps its middle in view.
    const UINT across = overButton ? DT_CENTER : DT_LEFT;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
              across | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  const int pitch = control.fontHeight > 0 ? metrics.tmHeight : kWindowFontHeight;
  DrawLines(dc, caption, client, pitch);
}

}  // namespace quillo
