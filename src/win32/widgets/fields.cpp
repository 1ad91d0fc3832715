// Edits, drop-down combos, check boxes and radio buttons: the system's own controls. What the
// application sets is shown without being reported back; what the user does is reported.
#include "win32/widgets/win32_widgets.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <utility>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr int kComboListHeight = 200;
constexpr COLORREF kEditBorder = RGB(100, 100, 100);
constexpr int kComboFieldInset = 6;  // the combo's frame around its selection field

// Sets `flag` for the life of the object.
class Guard {
 public:
  explicit Guard(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~Guard() { flag_ = previous_; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

bool IsEdit(ControlKind kind) {
  return kind == ControlKind::kEdit || kind == ControlKind::kMultiLineEdit;
}

bool IsBox(ControlKind kind) {
  return kind == ControlKind::kCheckBox || kind == ControlKind::kRadio;
}

// Height of a text line in `font`, with the margin an edit keeps around it.
int EditLineHeight(HFONT font) {
  WindowDc screen(nullptr);
  SelectedObject selected(screen.Get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  return metrics.tmHeight + 2;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

HWND Win32Widgets::CreateField(ControlId id, HWND parent) {
  const Control& control = widgets_.Get(id);
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (OwnVisible(id) ? WS_VISIBLE : 0);
  const wchar_t* windowClass = WC_EDITW;
  std::wstring text = ToWide(control.caption);
  int height = control.place.height;
  switch (control.kind) {
    case ControlKind::kEdit:
      style |= ES_AUTOHSCROLL;  // the frame is drawn by CentreEditLine
      break;
    case ControlKind::kMultiLineEdit:
      style |= WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
      break;
    case ControlKind::kCombo:
      windowClass = WC_COMBOBOXW;
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
      height += kComboListHeight;
      text.clear();
      break;
    case ControlKind::kCheckBox:
      windowClass = WC_BUTTONW;
      style |= BS_CHECKBOX;
      break;
    case ControlKind::kRadio:
      // Each radio button is a group of its own: the application sets the others.
      windowClass = WC_BUTTONW;
      style |= BS_RADIOBUTTON | WS_GROUP;
      break;
    default:
      return nullptr;
  }
  Guard quiet(showingChange_);
  HWND field = CreateWindowExW(0, windowClass, text.c_str(), style, control.place.left,
                               control.place.top, control.place.width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstChildId + id)),
                               instance_, nullptr);
  if (field == nullptr) {
    LogLastError("创建控件窗口", control.name);
    return nullptr;
  }
  windows_[id].hwnd = field;
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
  if (IsEdit(control.kind)) SendMessageW(field, EM_SETLIMITTEXT, 0, 0);  // no limit
  if (control.kind == ControlKind::kCombo) {
    SendMessageW(field, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 control.place.height > 2 * kComboFieldInset ? control.place.height - kComboFieldInset
                                                             : control.place.height);
    ApplyItems(id);
  }
  if (IsBox(control.kind)) ApplyChecked(id);
  return field;
}

void Win32Widgets::OnFieldCommand(ControlId id, HWND window, int code) {
  const ControlKind kind = widgets_.Get(id).kind;
  if (IsEdit(kind)) {
    switch (code) {
      case EN_CHANGE:
        RedrawLabelsOver(id);
        if (!showingChange_ && attached_) widgets_.UserEditedText(id, FromWide(WindowText(window)));
        break;
      case EN_SETFOCUS:
        if (focusAnnounced_ != id) {
          focusAnnounced_ = id;
          Raise({EventKind::kGotFocus, id});
        }
        break;
      case EN_KILLFOCUS:
        focusAnnounced_ = kNoControl;
        Raise({EventKind::kLostFocus, id});
        break;
      default:
        break;
    }
  } else if (kind == ControlKind::kCombo) {
    switch (code) {
      case CBN_SELCHANGE:
        if (attached_) {
          widgets_.UserSelectedItem(id, static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0)));
        }
        break;
      case CBN_SETFOCUS:
        Raise({EventKind::kGotFocus, id});
        break;
      case CBN_KILLFOCUS:
        Raise({EventKind::kLostFocus, id});
        break;
      case CBN_CLOSEUP:
        // Closed by a choice or Escape while still in front; a click elsewhere moved the front.
        if (HWND before = std::exchange(foregroundBeforeList_, nullptr);
            before != nullptr && GetForegroundWindow() == MainWindow()) {
          SetForegroundWindow(before);
        }
        break;
      default:
        break;
    }
  } else if (IsBox(kind) && code == BN_CLICKED) {
    ClickBox(id);  // from the keyboard; the mouse is handled before the control sees it
  }
}

std::optional<LRESULT> Win32Widgets::OnFieldInput(ControlId id, HWND window, UINT message,
                                                  WPARAM wParam, LPARAM lParam) {
  const ControlKind kind = widgets_.Get(id).kind;
  ControlWindow& state = windows_[id];
  if (kind == ControlKind::kEdit && (message == WM_NCCALCSIZE || message == WM_NCPAINT)) {
    return CentreEditLine(window, message, wParam, lParam);
  }
  if (IsEdit(kind)) {
    // Decided by what is in front, not by this thread's focus: an edit can keep the focus
    // while the window is behind, when the system refused to bring it forward.
    if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) &&
        (GetFocus() != window || GetForegroundWindow() != MainWindow())) {
      // The window does not activate on clicks. An edit the user clicks into is announced first
      // (the application then lets the window take the focus), and the window is brought in
      // front so that the keys reach the edit.
      focusAnnounced_ = id;
      Raise({EventKind::kGotFocus, id});
      BringForward();
    }
    return std::nullopt;
  }
  if (kind == ControlKind::kCombo && message == WM_LBUTTONDOWN &&
      GetForegroundWindow() != MainWindow()) {
    // An open list needs the keyboard, and closes when the user clicks elsewhere only in a
    // window in front: the window comes forward while the list is open, and gives the front
    // back to the program that had it once the list closes in front.
    HWND before = GetForegroundWindow();
    if (BringForward()) foregroundBeforeList_ = before;
    return std::nullopt;
  }
  if (!IsBox(kind)) return std::nullopt;
  // A box would take the focus on a press, which activates the window; the clicks are handled
  // here instead.
  RECT client{};
  GetClientRect(window, &client);
  const bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      state.pressed = true;
      SetCapture(window);
      SendMessageW(window, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (state.pressed) SendMessageW(window, BM_SETSTATE, inside ? TRUE : FALSE, 0);
      return std::nullopt;
    case WM_LBUTTONUP: {
      const bool clicked = state.pressed && inside;
      state.pressed = false;
      if (GetCapture() == window) ReleaseCapture();
      SendMessageW(window, BM_SETSTATE, FALSE, 0);
      if (clicked) ClickBox(id);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (state.pressed) {
        state.pressed = false;
        SendMessageW(window, BM_SETSTATE, FALSE, 0);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

LRESULT Win32Widgets::CentreEditLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A one-line edit draws its text at the top of its client area. Its frame is made here
  // instead: a one-pixel border and a margin above and below the line, outside the client area,
  // so that the line sits in the middle of the box.
  if (message == WM_NCCALCSIZE) {
    RECT& client = wParam != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                               : *reinterpret_cast<RECT*>(lParam);
    InflateRect(&client, -1, -1);
    const int margin = (client.bottom - client.top - EditLineHeight(fonts_.WindowFont())) / 2;
    if (margin > 0) {
      client.top += margin;
      client.bottom -= margin;
    }
    return 0;
  }
  RECT frame{};
  RECT client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -frame.left, -frame.top);
  OffsetRect(&frame, -frame.left, -frame.top);
  const WindowDc frameDc = WindowDc::WholeWindow(window);
  HDC dc = frameDc.Get();
  const COLORREF background = GetSysColor(IsWindowEnabled(window) ? COLOR_WINDOW : COLOR_BTNFACE);
  FillSolid(dc, {frame.left, frame.top, frame.right, client.top}, background);
  FillSolid(dc, {frame.left, client.bottom, frame.right, frame.bottom}, background);
  FillSolid(dc, {frame.left, client.top, client.left, client.bottom}, background);
  FillSolid(dc, {client.right, client.top, frame.right, client.bottom}, background);
  FrameSolid(dc, frame, kEditBorder);
  return 0;
}

void Win32Widgets::ClickBox(ControlId id) {
  const Control& box = widgets_.Get(id);
  const bool checked = box.kind == ControlKind::kRadio ? true : !box.checked;
  if (HWND window = windows_[id].hwnd) {
    SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  if (attached_) widgets_.UserClickedBox(id, checked);
}

HBRUSH Win32Widgets::FieldBackground(ControlId id, HDC dc) {
  if (!IsBox(widgets_.Get(id).kind)) return nullptr;
  // Boxes show what lies behind them: the page, or the label that draws its row titles.
  const COLORREF background = BackgroundBehind(id);
  SetBkColor(dc, background);
  SetTextColor(dc, TextColorOn(id, background));
  return brushes_.Get(background);
}

void Win32Widgets::ApplyFieldCaption(ControlId id) {
  HWND window = windows_[id].hwnd;
  if (window == nullptr) return;
  const Control& control = widgets_.Get(id);
  Guard quiet(showingChange_);
  if (control.kind == ControlKind::kCombo) {
    const std::wstring text = ToWide(control.caption);
    const LRESULT found = SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    if (found != CB_ERR) SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    return;
  }
  SetWindowTextW(window, ToWide(control.caption).c_str());
}

void Win32Widgets::ApplyItems(ControlId combo) {
  HWND window = windows_[combo].hwnd;
  if (window == nullptr) return;
  SendMessageW(window, CB_RESETCONTENT, 0, 0);
  for (const GbText& item : widgets_.Get(combo).items) {
    SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
  ApplyComboSelection(combo);
}

void Win32Widgets::ApplyComboSelection(ControlId combo) {
  if (HWND window = windows_[combo].hwnd) {
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(widgets_.Get(combo).selection), 0);
  }
}

void Win32Widgets::ApplyChecked(ControlId box) {
  if (HWND window = windows_[box].hwnd) {
    SendMessageW(window, BM_SETCHECK, widgets_.Get(box).checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

}  // namespace quillo
