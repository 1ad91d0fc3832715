// Panels, tab containers and labels: how their surfaces and captions are painted.
#include "win32/widgets/surface.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "win32/base/wide_text.h"
#include "win32/graphics/gdi.h"

namespace quillo {
namespace {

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

}  // namespace

void Surfaces::Paint(ControlId id, HWND window) {
  const Control& control = tree_.Get(id);
  if (control.kind == ControlKind::kTransparentLabel) {
    // Only the caption: what lies beneath has been painted already and shows around it.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    DrawCaption(id, dc, client, colors_.BackgroundBehind(id));
    EndPaint(window, &paint);
    return;
  }
  BufferedPaint paint(window);
  HDC dc = paint.Dc();
  const COLORREF background = colors_.SurfaceColor(id);
  FillSolid(dc, paint.Client(), background);
  if (control.kind == ControlKind::kPanel && control.border != kDefaultColor) {
    FrameSolid(dc, paint.Client(), control.border);
  }
  if (control.kind == ControlKind::kLabel) DrawCaption(id, dc, paint.Client(), background);
}

void Surfaces::DrawCaption(ControlId id, HDC dc, RECT client, COLORREF background) {
  const Control& control = tree_.Get(id);
  if (control.caption.empty()) return;
  const std::wstring caption = ToWide(control.caption);
  const bool oneLine = caption.find(L'\n') == std::wstring::npos;
  HFONT font = fonts_.Of(control);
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
  SetTextColor(dc, colors_.TextColorOn(id, background));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  bool overButton = false;
  for (ControlId sibling : tree_.Get(control.parent).children) {
    if (sibling == id) break;
    const Control& other = tree_.Get(sibling);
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
  const int pitch =
      control.fontHeight > 0 ? metrics.tmHeight : fonts_.Scale().ToPixels(kWindowFontHeight);
  DrawLines(dc, caption, client, pitch);
}

void Surfaces::Redraw(ControlId id) {
  const Control& control = tree_.Get(id);
  if (control.kind == ControlKind::kTransparentLabel && control.parent != kNoControl) {
    // What was drawn through it changes too.
    id = control.parent;
  }
  if (HWND window = windows_.Get(id)) {
    // Children too: transparent labels and boxes show their parent's colours.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void Surfaces::RedrawLabelsOver(ControlId id) {
  const Control& control = tree_.Get(id);
  if (control.parent == kNoControl) return;
  const Rect& place = control.place;
  bool above = false;
  for (ControlId sibling : tree_.Get(control.parent).children) {
    above |= sibling == id;
    const Control& other = tree_.Get(sibling);
    if (!above || other.kind != ControlKind::kTransparentLabel ||
        windows_.Get(sibling) == nullptr) {
      continue;
    }
    const Rect& over = other.place;
    if (over.left < place.left + place.width && place.left < over.left + over.width &&
        over.top < place.top + place.height && place.top < over.top + over.height) {
      InvalidateRect(windows_.Get(sibling), nullptr, FALSE);
    }
  }
}

}  // namespace quillo
