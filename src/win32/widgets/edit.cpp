#include "win32/widgets/edit.h"

#include <commctrl.h>

#include <string>

#include "core/ports/keyboard.h"
#include "win32/base/wide_text.h"
#include "win32/graphics/gdi.h"

namespace quillo {
namespace {

constexpr COLORREF kEditBorder = RGB(100, 100, 100);
constexpr wchar_t kPasswordMark = L'\u25CF';  // a black circle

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

// Height of a text line in `font`, with the margin an edit keeps around it.
int EditLineHeight(HFONT font) {
  WindowDc screen(nullptr);
  SelectedObject selected(screen.Get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  return metrics.tmHeight + 2;
}

// The keys an edit may hand to the application: pressed (WM_KEYDOWN) or as the character
// they type (WM_CHAR), which would beep in a one-line edit.
std::optional<Key> EditKeyOf(UINT message, WPARAM wParam) {
  if (message == WM_KEYDOWN) {
    switch (wParam) {
      case VK_RETURN: return Key::kEnter;
      case VK_ESCAPE: return Key::kEscape;
      case VK_UP: return Key::kUp;
      case VK_DOWN: return Key::kDown;
      default: return std::nullopt;
    }
  }
  if (message == WM_CHAR && wParam == L'\r') return Key::kEnter;
  if (message == WM_CHAR && wParam == 0x1B) return Key::kEscape;
  return std::nullopt;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

HWND Edits::Create(ControlId id, HWND parent) {
  const Control& control = tree_.Get(id);
  DWORD style = ES_AUTOHSCROLL;  // the frame is drawn by CentreEditLine
  if (control.kind == ControlKind::kMultiLineEdit) {
    style = WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
  } else if (control.masked) {
    style |= ES_PASSWORD;
  }
  Guard quiet(showingChange_);
  HWND edit = windows_.CreateChild(
      id, parent, {.windowClass = WC_EDITW, .text = ToWide(control.caption), .style = style});
  if (edit == nullptr) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // no limit
  return edit;
}

void Edits::OnCommand(ControlId id, HWND window, int code) {
  switch (code) {
    case EN_CHANGE:
      surfaces_.RedrawLabelsOver(id);
      if (!showingChange_) events_.UserEditedText(id, FromWide(WindowText(window)));
      break;
    case EN_SETFOCUS:
      if (focusAnnounced_ != id) {
        focusAnnounced_ = id;
        events_.Raise({EventKind::kGotFocus, id});
      }
      break;
    case EN_KILLFOCUS:
      focusAnnounced_ = kNoControl;
      events_.Raise({EventKind::kLostFocus, id});
      break;
    default:
      break;
  }
}

std::optional<LRESULT> Edits::OnInput(ControlId id, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
  if (tree_.Get(id).kind == ControlKind::kEdit &&
      (message == WM_NCCALCSIZE || message == WM_NCPAINT)) {
    return CentreEditLine(window, message, wParam, lParam);
  }
  // Decided by what is in front, not by this thread's focus: an edit can keep the focus
  // while the window is behind, when the system refused to bring it forward.
  if (const std::optional<Key> key = EditKeyOf(message, wParam);
      key && tree_.HasHandler(id, EventKind::kKeyDown)) {
    // The keys the application handles do not reach the edit (nor beep in it).
    if (message == WM_KEYDOWN) events_.Raise({EventKind::kKeyDown, id, 0, 0, static_cast<int>(*key)});
    return 0;
  }
  if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) &&
      (GetFocus() != window || GetForegroundWindow() != windows_.Get(tree_.TopWindowOf(id)))) {
    // The window does not activate on clicks. An edit the user clicks into is announced first
    // (the application then lets the window take the focus), and the window is brought in
    // front so that the keys reach the edit.
    focusAnnounced_ = id;
    events_.Raise({EventKind::kGotFocus, id});
    windows_.BringForward(id);
  }
  return std::nullopt;
}

LRESULT Edits::CentreEditLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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

void Edits::ApplyMasked(ControlId id) {
  HWND window = windows_.Get(id);
  if (window == nullptr || tree_.Get(id).kind != ControlKind::kEdit) return;
  SendMessageW(window, EM_SETPASSWORDCHAR, tree_.Get(id).masked ? kPasswordMark : 0, 0);
  InvalidateRect(window, nullptr, TRUE);
}

void Edits::ApplyCaption(ControlId id) {
  HWND window = windows_.Get(id);
  if (window == nullptr) return;
  Guard quiet(showingChange_);
  SetWindowTextW(window, ToWide(tree_.Get(id).caption).c_str());
}

}  // namespace quillo
