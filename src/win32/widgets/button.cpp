/*
 * Paints the tree's flat buttons and turns the pointer's presses into button events, keeping a
 * hover and press state for each control id in `states_`. Paint reads that state to choose the
 * background: a control's own fill wins, then the pressed colour, then the hover colour. OnMouse,
 * OnPointerLeft and Hidden change the state, invalidate the window so Paint runs again, and raise
 * down, up and click events through `events_`.
 */
#include "win32/widgets/button.h"

#include <string>

#include "win32/base/wide_text.h"
#include "win32/graphics/gdi.h"

namespace quillo {
namespace {

// Until a theme colours them.
constexpr COLORREF kNormal = RGB(42, 87, 154);
constexpr COLORREF kHot = RGB(62, 109, 182);
constexpr COLORREF kCaption = RGB(255, 255, 255);

// `kDefaultColor` marks a colour the tree leaves unset, so the built-in value is used in its
// place.
COLORREF OrDefault(Color color, COLORREF fallback) {
  return color != kDefaultColor ? color : fallback;
}

// Averages each channel. For example, white (255,255,255) with kNormal (42,87,154) gives
// (148,171,204). Paint uses this to dim a disabled caption toward its background.
COLORREF Blend(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

}  // namespace

void Buttons::Paint(ControlId id, HWND window) {
  const Control& control = tree_.Get(id);
  const State& state = states_[id];
  BufferedPaint paint(window);
  HDC dc = paint.Dc();
  const RECT& client = paint.Client();
  // A button with a fill of its own (the theme choices) shows that colour in every state and
  // marks the pointer with a frame.
  const bool filled = control.fill != kDefaultColor;
  COLORREF background = OrDefault(control.button.normal, kNormal);
  if (filled) {
    background = control.fill;
  } else if (state.pressed && state.hot) {
    background = OrDefault(control.button.focus, background);
  } else if (state.hot) {
    background = OrDefault(control.button.hot, kHot);
  }
  FillSolid(dc, client, background);
  // Two nested one-pixel frames make a two-pixel white border, because a filled button's colour
  // stays the same when the pointer is over it.
  if (filled && state.hot) {
    FrameSolid(dc, client, kCaption);
    const RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    FrameSolid(dc, inner, kCaption);
  }
  // A button with no caption shows only its background.
  if (control.caption.empty()) return;
  COLORREF text = OrDefault(control.text, kCaption);
  if (!control.enabled) text = Blend(text, background);
  SelectedObject font(dc, fonts_.Of(control));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  std::wstring caption = ToWide(control.caption);
  RECT area = client;
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// `x` and `y` are client coordinates, tested against the client rectangle. Left-button events
// carry 1 and right-button events carry 2 in their last field.
bool Buttons::OnMouse(ControlId id, HWND window, UINT message, int x, int y) {
  State& state = states_[id];
  RECT client{};
  GetClientRect(window, &client);
  const bool inside = PtInRect(&client, POINT{x, y}) != FALSE;
  switch (message) {
    case WM_MOUSEMOVE:
      if (inside != state.hot) {
        state.hot = inside;
        InvalidateRect(window, nullptr, FALSE);
      }
      return true;
    case WM_LBUTTONDOWN:
      state.pressed = true;
      state.hot = true;
      SetCapture(window);  // the release counts only over the button
      InvalidateRect(window, nullptr, FALSE);
      events_.Raise({EventKind::kButtonDown, id, x, y, 1});
      return true;
    case WM_LBUTTONUP: {
      // With the capture held, the release still arrives when it happens outside the button; it
      // counts as a click only when it is both pressed and inside.
      const bool clicked = state.pressed && inside;
      state.pressed = false;
      if (GetCapture() == window) ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      events_.Raise({EventKind::kButtonUp, id, x, y, 1});
      if (clicked) events_.Raise({EventKind::kClicked, id, x, y});
      return true;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture cancels the press without raising a click.
      if (state.pressed) {
        state.pressed = false;
        InvalidateRect(window, nullptr, FALSE);
      }
      return true;
    case WM_RBUTTONDOWN:
      events_.Raise({EventKind::kButtonDown, id, x, y, 2});
      return true;
    case WM_RBUTTONUP:
      events_.Raise({EventKind::kButtonUp, id, x, y, 2});
      return true;
    default:
      return false;
  }
}

void Buttons::OnPointerLeft(ControlId id, HWND window) {
  State& state = states_[id];
  if (state.hot) {
    state.hot = false;
    InvalidateRect(window, nullptr, FALSE);
  }
}

// Clears both flags, so a button shown again starts neither hot nor pressed.
void Buttons::Hidden(ControlId id) { states_[id] = State{}; }

}  // namespace quillo
