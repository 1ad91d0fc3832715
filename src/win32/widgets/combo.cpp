#include "win32/widgets/combo.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr int kComboFieldInset = 6;  // the combo's frame around its selection field

}  // namespace

HWND Combos::Create(ControlId id, HWND parent) {
  const Control& control = tree_.Get(id);
  HWND combo = windows_.CreateChild(id, parent,
                                    {.windowClass = WC_COMBOBOXW,
                                     .style = CBS_DROPDOWNLIST | WS_VSCROLL,
                                     .height = control.place.height + kListHeight});
  if (combo == nullptr) return nullptr;
  ApplyScale(id);
  ApplyItems(id);
  return combo;
}

void Combos::ApplyScale(ControlId id) {
  HWND combo = windows_.Get(id);
  if (combo == nullptr) return;
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
  const int height = windows_.PixelPlace(id).height;
  const int inset = windows_.Scale().ToPixels(kComboFieldInset);
  SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
               height > 2 * inset ? height - inset : height);
}

void Combos::OnCommand(ControlId id, HWND window, int code) {
  switch (code) {
    case CBN_SELCHANGE:
      events_.UserSelectedItem(id, static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0)));
      break;
    case CBN_SETFOCUS:
      events_.Raise({EventKind::kGotFocus, id});
      break;
    case CBN_KILLFOCUS:
      events_.Raise({EventKind::kLostFocus, id});
      break;
    case CBN_CLOSEUP:
      // Closed by a choice or Escape while still in front; a click elsewhere moved the front.
      if (HWND before = std::exchange(foregroundBeforeList_, nullptr);
          before != nullptr && GetForegroundWindow() == windows_.Main()) {
        SetForegroundWindow(before);
      }
      break;
    default:
      break;
  }
}

void Combos::OnInput(UINT message) {
  if (message == WM_LBUTTONDOWN && GetForegroundWindow() != windows_.Main()) {
    // An open list needs the keyboard, and closes when the user clicks elsewhere only in a
    // window in front: the window comes forward while the list is open, and gives the front
    // back to the program that had it once the list closes in front.
    HWND before = GetForegroundWindow();
    if (windows_.BringForward()) foregroundBeforeList_ = before;
  }
}

void Combos::ApplyCaption(ControlId combo) {
  HWND window = windows_.Get(combo);
  if (window == nullptr) return;
  const std::wstring text = ToWide(tree_.Get(combo).caption);
  const LRESULT found = SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text.c_str()));
  if (found != CB_ERR) SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void Combos::ApplyItems(ControlId combo) {
  HWND window = windows_.Get(combo);
  if (window == nullptr) return;
  SendMessageW(window, CB_RESETCONTENT, 0, 0);
  for (const GbText& item : tree_.Get(combo).items) {
    SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
  ApplySelection(combo);
}

void Combos::ApplySelection(ControlId combo) {
  if (HWND window = windows_.Get(combo)) {
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(tree_.Get(combo).selection), 0);
  }
}

}  // namespace quillo
