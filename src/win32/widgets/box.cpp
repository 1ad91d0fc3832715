#include "win32/widgets/box.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win32/base/wide_text.h"

namespace quillo {

HWND Boxes::Create(ControlId id, HWND parent) {
  const Control& control = tree_.Get(id);
  // Each radio button is a group of its own: the application sets the others.
  const DWORD style =
      control.kind == ControlKind::kRadio ? BS_RADIOBUTTON | WS_GROUP : BS_CHECKBOX;
  HWND box = windows_.CreateChild(
      id, parent, {.windowClass = WC_BUTTONW, .text = ToWide(control.caption), .style = style});
  if (box == nullptr) return nullptr;
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
  ApplyChecked(id);
  return box;
}

void Boxes::OnCommand(ControlId id, int code) {
  // From the keyboard; the mouse is handled before the control sees it.
  if (code == BN_CLICKED) Click(id);
}

std::optional<LRESULT> Boxes::OnInput(ControlId id, HWND window, UINT message, LPARAM lParam) {
  // A box would take the focus on a press, which activates the window; the clicks are handled
  // here instead.
  std::vector<bool>::reference pressed = pressed_[id];
  RECT client{};
  GetClientRect(window, &client);
  const bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed = true;
      SetCapture(window);
      SendMessageW(window, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (pressed) SendMessageW(window, BM_SETSTATE, inside ? TRUE : FALSE, 0);
      return std::nullopt;
    case WM_LBUTTONUP: {
      const bool clicked = pressed && inside;
      pressed = false;
      if (GetCapture() == window) ReleaseCapture();
      SendMessageW(window, BM_SETSTATE, FALSE, 0);
      if (clicked) Click(id);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed) {
        pressed = false;
        SendMessageW(window, BM_SETSTATE, FALSE, 0);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void Boxes::Click(ControlId id) {
  const Control& box = tree_.Get(id);
  const bool checked = box.kind == ControlKind::kRadio ? true : !box.checked;
  if (HWND window = windows_.Get(id)) {
    SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  events_.UserClickedBox(id, checked);
}

HBRUSH Boxes::Background(ControlId id, HDC dc) {
  // Boxes show what lies behind them: the page, or the label that draws its row titles.
  const COLORREF background = colors_.BackgroundBehind(id);
  SetBkColor(dc, background);
  SetTextColor(dc, colors_.TextColorOn(id, background));
  return brushes_.Get(background);
}

void Boxes::ApplyCaption(ControlId id) {
  if (HWND window = windows_.Get(id)) SetWindowTextW(window, ToWide(tree_.Get(id).caption).c_str());
}

void Boxes::ApplyChecked(ControlId box) {
  if (HWND window = windows_.Get(box)) {
    SendMessageW(window, BM_SETCHECK, tree_.Get(box).checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

}  // namespace quillo
