#include "win32/widgets/win32_widgets.h"

#include <algorithm>

#include <commctrl.h>
#include <windowsx.h>

#include "core/diagnostic_log.h"
#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/resource_ids.h"

namespace quillo {
namespace {

constexpr wchar_t kMainWindowClass[] = L"Quillo.MainWindow";
constexpr wchar_t kControlClass[] = L"Quillo.Control";
constexpr UINT_PTR kFirstTimerId = 1000;
constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr COLORREF kDefaultBalloonFill = RGB(42, 87, 154);

constexpr UINT_PTR kKeepOnTopTimer = kFirstTimerId - 1;
// A timer message comes only when no paint is pending: the deferred windows follow the first
// paint.
constexpr UINT_PTR kDeferredWindowsTimer = kFirstTimerId - 2;
constexpr UINT_PTR kTrayRetryTimer = kFirstTimerId - 3;
constexpr UINT kKeepOnTopPeriodMs = 1000;

// Windows keeps an always-on-top window above the others by itself. Wine without a window
// manager stacks a window shown later above it until it is raised again.
bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool IsDrawnKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPanel: case ControlKind::kTabs: case ControlKind::kLabel:
    case ControlKind::kTransparentLabel: case ControlKind::kButton: case ControlKind::kPicture:
    case ControlKind::kPictureButton:
      return true;
    default:
      return false;
  }
}

bool IsFieldKind(ControlKind kind) {
  return kind == ControlKind::kEdit || kind == ControlKind::kMultiLineEdit ||
         kind == ControlKind::kCombo || kind == ControlKind::kCheckBox ||
         kind == ControlKind::kRadio;
}

}  // namespace

Win32Widgets::Win32Widgets(HINSTANCE instance, Widgets& widgets)
    : widgets_(widgets),
      instance_(instance),
      windows_(widgets.Count()) {
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (widgets_.Get(id).kind == ControlKind::kWindow) {
      window_ = id;
      break;
    }
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  if (!InitCommonControlsEx(&controls)) LogLastError("初始化通用控件");
  if (window_ == kNoControl || !RegisterClasses()) return;
  CreateWindows();
  if (HWND main = MainWindow(); main != nullptr && RunningUnderWine()) {
    SetTimer(main, kKeepOnTopTimer, kKeepOnTopPeriodMs, nullptr);
  }
  widgets_.AttachBackend(this);
  attached_ = true;
}

Win32Widgets::~Win32Widgets() {
  attached_ = false;
  widgets_.AttachBackend(nullptr);
  tray_.reset();  // while its window still exists
  StopWatchingWheel();
  if (HWND main = MainWindow()) DestroyWindow(main);
}

HWND Win32Widgets::MainWindow() const {
  return window_ != kNoControl ? windows_[window_].hwnd : nullptr;
}

void Win32Widgets::CreateHiddenWindowsAfterPaint() {
  if (HWND main = MainWindow()) SetTimer(main, kDeferredWindowsTimer, 1, nullptr);
}

void Win32Widgets::KeepOnTop() {
  HWND main = MainWindow();
  // In front, the window is on top already; raising it then would take its focus away under
  // Wine.
  if (main != nullptr && GetForegroundWindow() != main) {
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

bool Win32Widgets::RegisterClasses() {
  WNDCLASSEXW main{};
  main.cbSize = sizeof main;
  main.lpfnWndProc = MainWindowProc;
  main.hInstance = instance_;
  main.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_QUILLO));
  main.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_QUILLO), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  main.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  main.lpszClassName = kMainWindowClass;
  WNDCLASSEXW control{};
  control.cbSize = sizeof control;
  control.lpfnWndProc = ControlWindowProc;
  control.hInstance = instance_;
  control.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  control.lpszClassName = kControlClass;
  if (RegisterClassExW(&main) != 0 && RegisterClassExW(&control) != 0) return true;
  LogLastError("注册窗口类");
  return false;
}

void Win32Widgets::CreateWindows() {
  const Control& window = widgets_.Get(window_);
  CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMainWindowClass,
                  ToWide(window.caption).c_str(), WS_POPUP | WS_CLIPCHILDREN, window.place.left,
                  window.place.top, window.place.width, window.place.height, nullptr, nullptr,
                  instance_, this);
  HWND main = MainWindow();
  if (main == nullptr) {
    LogLastError("创建主窗口");
    return;
  }
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (id == window_ || !IsWindowKind(id)) continue;
    if (!ShownChain(id)) {
      windows_[id].deferred = true;
      ++deferredLeft_;
      continue;
    }
    HWND created = CreateControlWindow(id);
    if (created == nullptr) continue;
    windows_[id].hwnd = created;
    // A new child goes below its siblings; declaration order wants it on top.
    SetWindowPos(created, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!widgets_.Get(id).enabled) EnableWindow(created, FALSE);
  }
  balloon_ = std::make_unique<Balloon>(instance_, main, fonts_.WindowFont());
  const HICON smallIcon = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(IDI_QUILLO), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  tray_ = std::make_unique<TrayIcon>(main, kTrayMessage, kTrayRetryTimer, smallIcon);
  CreateTooltips();
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (widgets_.Get(id).kind == ControlKind::kTimer && widgets_.Get(id).period > 0) ApplyPeriod(id);
  }
  KeepOnTop();
}

bool Win32Widgets::ShownChain(ControlId id) const {
  for (ControlId shown = id; shown != kNoControl && shown != window_;
       shown = widgets_.Get(shown).parent) {
    if (!OwnVisible(shown)) return false;
  }
  return true;
}

void Win32Widgets::CreateLate(ControlId id) {
  ControlWindow& state = windows_[id];
  if (!state.deferred) return;
  state.deferred = false;
  const Control& control = widgets_.Get(id);
  if (control.parent != kNoControl) CreateLate(control.parent);
  HWND created = CreateControlWindow(id);
  if (created == nullptr) return;
  state.hwnd = created;
  // Below the first sibling declared after it that has its window already.
  HWND above = HWND_TOP;
  const std::vector<ControlId>& siblings = widgets_.Get(control.parent).children;
  for (auto later = std::find(siblings.begin(), siblings.end(), id);
       later != siblings.end(); ++later) {
    if (*later != id && windows_[*later].hwnd != nullptr) {
      above = windows_[*later].hwnd;
      break;
    }
  }
  SetWindowPos(created, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!control.enabled) EnableWindow(created, FALSE);
  ApplyTooltip(id);
  if (control.kind == ControlKind::kPicture || control.kind == ControlKind::kPictureButton) {
    ApplyAnimating(id);
  }
  if (widgets_.Focus() == id) ApplyFocus(id);
}

void Win32Widgets::CreateDeferred(bool onlyShown) {
  if (deferredLeft_ == 0) return;
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (windows_[id].deferred && (!onlyShown || ShownChain(id))) CreateLate(id);
  }
  deferredLeft_ = 0;
  for (const ControlWindow& state : windows_) deferredLeft_ += state.deferred ? 1 : 0;
}

bool Win32Widgets::IsWindowKind(ControlId id) const {
  const ControlKind kind = widgets_.Get(id).kind;
  return IsDrawnKind(kind) || IsFieldKind(kind) || kind == ControlKind::kList;
}

HWND Win32Widgets::CreateControlWindow(ControlId id) {
  const Control& control = widgets_.Get(id);
  if (control.parent == kNoControl) return nullptr;
  HWND parent = windows_[control.parent].hwnd;
  if (parent == nullptr) return nullptr;
  HWND created = nullptr;
  if (IsDrawnKind(control.kind)) {
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                        (OwnVisible(id) ? WS_VISIBLE : 0);
    // A transparent label is painted after the controls beneath it, which show through it.
    const DWORD exStyle = control.kind == ControlKind::kTransparentLabel ? WS_EX_TRANSPARENT : 0;
    created = CreateWindowExW(
        exStyle, kControlClass, ToWide(control.caption).c_str(), style, control.place.left,
        control.place.top, control.place.width, control.place.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstChildId + id)), instance_, this);
    if (created == nullptr) LogLastError("创建控件窗口", control.name);
    return created;
  }
  created = control.kind == ControlKind::kList ? CreateList(id, parent) : CreateField(id, parent);
  if (created == nullptr) return nullptr;
  SetWindowSubclass(created, NativeSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  // The frame again, now that the subclass can shape it.
  SetWindowPos(created, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return created;
}

ControlId Win32Widgets::IdOf(HWND window) const {
  if (window == nullptr) return kNoControl;
  if (window_ != kNoControl && window == windows_[window_].hwnd) return window_;
  const int id = GetDlgCtrlID(window) - kFirstChildId;
  if (id < 0 || id >= static_cast<int>(windows_.size()) || windows_[id].hwnd != window) {
    return kNoControl;
  }
  return id;
}

bool Win32Widgets::OwnVisible(ControlId id) const {
  const Control& control = widgets_.Get(id);
  if (!control.visible) return false;
  return control.page < 0 || control.parent == kNoControl ||
         widgets_.Get(control.parent).currentPage == control.page;
}

// --- window procedures -------------------------------------------------------------------

LRESULT CALLBACK Win32Widgets::MainWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Widgets*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Win32Widgets*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->windows_[self->window_].hwnd = window;
  }
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->HandleMain(window, message, wParam, lParam);
  } catch (...) {
    // A failure ends the handling of this one message; the window carries on.
    LogCurrentFailure("窗口消息");
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK Win32Widgets::ControlWindowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Widgets*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<Win32Widgets*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    const INT_PTR id = reinterpret_cast<INT_PTR>(create->hMenu) - kFirstChildId;
    if (id >= 0 && id < static_cast<INT_PTR>(self->windows_.size())) self->windows_[id].hwnd = window;
  }
  const ControlId id = self != nullptr ? self->IdOf(window) : kNoControl;
  if (id == kNoControl) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->HandleControl(id, window, message, wParam, lParam);
  } catch (...) {
    LogCurrentFailure("控件消息");
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK Win32Widgets::NativeSubclassProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR, DWORD_PTR selfData) {
  auto* self = reinterpret_cast<Win32Widgets*>(selfData);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, NativeSubclassProc, kSubclassId);
  const ControlId id = self->IdOf(window);
  if (id == kNoControl) return DefSubclassProc(window, message, wParam, lParam);
  try {
    return self->HandleNative(id, window, message, wParam, lParam);
  } catch (...) {
    LogCurrentFailure("控件消息");
    return DefSubclassProc(window, message, wParam, lParam);
  }
}

LRESULT Win32Widgets::HandleMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click must leave the chat program in front with its focus; WS_EX_NOACTIVATE alone
      // does not stop every window manager from activating the window.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      BufferedPaint paint(window);
      FillSolid(paint.Dc(), paint.Client(), SurfaceColor(window_));
      return 0;
    }
    case WM_SIZE:
      Raise({EventKind::kSizeChanged, window_});
      break;
    case WM_MOVE:
      Raise({EventKind::kMoved, window_});
      break;
    case WM_STYLECHANGED:
      // The application sets the extended style to exact values without WS_EX_TOPMOST; the
      // window stays above the others all the same.
      if (wParam == static_cast<WPARAM>(GWL_EXSTYLE) &&
          (reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew & WS_EX_TOPMOST) == 0) {
        KeepOnTop();
      }
      break;
    case WM_TIMER:
      if (wParam == kKeepOnTopTimer) {
        KeepOnTop();
        return 0;
      }
      if (wParam == kTrayRetryTimer) {
        if (tray_) tray_->Retry();
        return 0;
      }
      if (wParam == kDeferredWindowsTimer) {
        KillTimer(window, kDeferredWindowsTimer);
        CreateDeferred(false);
        return 0;
      }
      if (wParam >= kFirstTimerId && wParam < kFirstTimerId + windows_.size()) {
        Raise({EventKind::kTimer, static_cast<ControlId>(wParam - kFirstTimerId)});
        return 0;
      }
      break;
    case WM_HOTKEY:
      Raise({EventKind::kHotkey, widgets_.Window(), 0, 0, static_cast<int>(wParam)});
      return 0;
    case kTrayMessage:
      OnTrayMessage(lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnPointerMoved(window_, window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSELEAVE:
      OnPointerLeft(window_, window);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
      OnDrawnControlMouse(window_, window, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_ENDSESSION:
      // The system ends the process once this returns, without destroying the window.
      if (wParam != FALSE && tray_) tray_->Apply(Tray{});
      return 0;
    case WM_DESTROY:
      Raise({EventKind::kDestroyed, window_});
      if (tray_) tray_->Apply(Tray{});  // never leave an icon of a window that is gone
      return 0;
    case WM_NCDESTROY:
      for (ControlWindow& control : windows_) control.hwnd = nullptr;
      break;
    default:
      if (tray_ && message == tray_->TaskbarCreatedMessage() && message != 0) {
        tray_->Restore();
        return 0;
      }
      break;
  }
  LRESULT result = 0;
  if (HandleFromChild(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Widgets::HandleControl(ControlId id, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
  const ControlKind kind = widgets_.Get(id).kind;
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (kind == ControlKind::kButton) {
        PaintButton(id, window);
      } else if (kind == ControlKind::kPicture || kind == ControlKind::kPictureButton) {
        PaintPicture(id, window);
      } else {
        PaintSurface(id, window);
      }
      return 0;
    case WM_MOUSEMOVE:
      OnPointerMoved(id, window, x, y);
      if (kind == ControlKind::kButton) OnButtonMouse(id, window, message, x, y);
      return 0;
    case WM_MOUSELEAVE:
      OnPointerLeft(id, window);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
      if (kind == ControlKind::kButton) {
        OnButtonMouse(id, window, message, x, y);
      } else {
        OnDrawnControlMouse(id, window, message, x, y);
      }
      return 0;
    case WM_TIMER:
      // A drawn control's only timer is a picture's animation.
      NextFrame(id);
      return 0;
    case WM_SETCURSOR:
      if (kind == ControlKind::kPictureButton && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZENS));  // the grip changes the window's height
        return TRUE;
      }
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (HandleFromChild(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Widgets::HandleNative(ControlId id, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    OnPointerMoved(id, window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  } else if (message == WM_MOUSELEAVE) {
    OnPointerLeft(id, window);
  }
  const std::optional<LRESULT> handled = widgets_.Get(id).kind == ControlKind::kList
                                             ? OnListInput(id, window, message, wParam, lParam)
                                             : OnFieldInput(id, window, message, wParam, lParam);
  return handled ? *handled : DefSubclassProc(window, message, wParam, lParam);
}

bool Win32Widgets::HandleFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      HWND child = reinterpret_cast<HWND>(lParam);
      const ControlId id = IdOf(child);
      if (id == kNoControl || !IsFieldKind(widgets_.Get(id).kind)) return false;
      OnFieldCommand(id, child, HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      const ControlId id = IdOf(header->hwndFrom);
      if (id == kNoControl || widgets_.Get(id).kind != ControlKind::kList) return false;
      return OnListNotify(id, header, result);
    }
    case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT: {
      const ControlId id = IdOf(reinterpret_cast<HWND>(lParam));
      if (id == kNoControl) return false;
      HBRUSH brush = FieldBackground(id, reinterpret_cast<HDC>(wParam));
      if (brush == nullptr) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

// --- properties ---------------------------------------------------------------------------

void Win32Widgets::Changed(ControlId id, Property property, int detail) {
  if (property == Property::kTray) {
    ApplyTray();
    return;
  }
  if (id < 0 || id >= static_cast<int>(windows_.size())) return;
  const Control& control = widgets_.Get(id);
  HWND window = windows_[id].hwnd;
  if (control.kind == ControlKind::kBalloon) {
    // The tip is one popup of its own, shown from its place, caption, visibility and colour.
    ApplyBalloon(id);
    return;
  }
  switch (property) {
    case Property::kPlace: ApplyPlace(id); break;
    case Property::kVisible: ApplyVisible(id); break;
    case Property::kEnabled:
      if (window != nullptr) EnableWindow(window, control.enabled ? TRUE : FALSE);
      Redraw(id);
      break;
    case Property::kCaption:
      if (id == window_) {
        if (window != nullptr) SetWindowTextW(window, ToWide(control.caption).c_str());
      } else if (IsFieldKind(control.kind)) {
        ApplyFieldCaption(id);
      } else {
        // Drawn controls paint their caption themselves; the window text lets screen readers
        // (and other programs) read it.
        if (window != nullptr) SetWindowTextW(window, ToWide(control.caption).c_str());
        Redraw(id);
      }
      break;
    case Property::kTooltip: ApplyTooltip(id); break;
    case Property::kChecked: ApplyChecked(id); break;
    case Property::kColors:
      if (control.kind == ControlKind::kList) {
        ApplyListColors(id);
      } else {
        Redraw(id);
      }
      break;
    case Property::kPage: ApplyPage(id); break;
    case Property::kItems: ApplyItems(id); break;
    case Property::kSelection:
      if (control.kind == ControlKind::kList) {
        ApplyListSelection(id);
      } else if (control.kind == ControlKind::kCombo) {
        ApplyComboSelection(id);
      }
      break;
    case Property::kRows: ApplyRows(id); break;
    case Property::kRowChanged: ApplyRowChanged(id, detail); break;
    case Property::kPicture: ApplyPicture(id); break;
    case Property::kAnimating: ApplyAnimating(id); break;
    case Property::kPeriod: ApplyPeriod(id); break;
    case Property::kBackgroundFile: ApplyBackgroundFile(id); break;
    case Property::kBalloon: ApplyBalloon(id); break;
    case Property::kFocus: ApplyFocus(id); break;
    case Property::kTray: break;
  }
}

void Win32Widgets::ApplyPlace(ControlId id) {
  HWND window = windows_[id].hwnd;
  if (window == nullptr) return;
  const Rect& place = widgets_.Get(id).place;
  int height = place.height;
  // A drop-down combo's window also holds its list.
  if (widgets_.Get(id).kind == ControlKind::kCombo) height += 200;
  SetWindowPos(window, nullptr, place.left, place.top, place.width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (widgets_.Get(id).kind == ControlKind::kTransparentLabel) Redraw(id);
}

void Win32Widgets::ApplyVisible(ControlId id) {
  HWND window = windows_[id].hwnd;
  const bool visible = OwnVisible(id);
  // What shows now may hold controls whose windows are not made yet.
  if (visible) CreateDeferred(true);
  if (window == nullptr) return;
  if (id == window_) {
    ShowWindow(window, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    return;
  }
  if (!visible) {
    windows_[id].hot = false;
    windows_[id].pressed = false;
  }
  ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
  if (widgets_.Get(id).kind == ControlKind::kTransparentLabel) Redraw(id);
}

void Win32Widgets::ApplyPage(ControlId tabs) {
  // Switching pages shows and hides the pages' controls; none is created or destroyed.
  for (ControlId child : widgets_.Get(tabs).children) ApplyVisible(child);
}

void Win32Widgets::ApplyPeriod(ControlId timer) {
  HWND main = MainWindow();
  if (main == nullptr) return;
  const int period = widgets_.Get(timer).period;
  if (period > 0) {
    // Setting the timer again restarts its phase.
    SetTimer(main, kFirstTimerId + timer, static_cast<UINT>(period), nullptr);
  } else {
    KillTimer(main, kFirstTimerId + timer);
  }
}

void Win32Widgets::ApplyBalloon(ControlId balloon) {
  if (!balloon_) return;
  const Control& control = widgets_.Get(balloon);
  if (!control.visible || control.caption.empty()) {
    balloon_->Hide();
    return;
  }
  const COLORREF fill = control.fill != kDefaultColor ? control.fill : kDefaultBalloonFill;
  balloon_->Show({control.place.left, control.place.top}, control.opensLeft, control.caption, fill);
}

void Win32Widgets::ApplyFocus(ControlId id) {
  HWND window = windows_[id].hwnd;
  if (window == nullptr || MainWindow() == nullptr) return;
  // The keys reach a control only while its window is in front.
  BringForward();
  SetFocus(window);
}

bool Win32Widgets::BringForward() {
  HWND main = MainWindow();
  if (main == nullptr) return false;
  if (GetForegroundWindow() == main) return true;
  // The system may refuse (another program took the front since the user's last input).
  if (SetForegroundWindow(main) && GetForegroundWindow() == main) return true;
  LogFailure("把窗口带到前面", "系统未允许");
  return false;
}

void Win32Widgets::ApplyTray() {
  if (tray_) tray_->Apply(widgets_.TrayIcon());
}

void Win32Widgets::OnTrayMessage(LPARAM mouseMessage) {
  switch (LOWORD(mouseMessage)) {
    case WM_LBUTTONUP:
      Raise({EventKind::kTrayIcon, window_, 0, 0, 1});
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: {
      Raise({EventKind::kTrayIcon, window_, 0, 0, 2});
      HWND main = MainWindow();
      if (main == nullptr) break;
      if (std::optional<int> chosen = PopUpTrayMenu(main, widgets_.TrayIcon().menu)) {
        Raise({EventKind::kMenuItem, window_, 0, 0, *chosen});
      }
      break;
    }
    default:
      break;
  }
}

void Win32Widgets::Redraw(ControlId id) {
  const Control& control = widgets_.Get(id);
  if (control.kind == ControlKind::kTransparentLabel && control.parent != kNoControl) {
    // What was drawn through it changes too.
    id = control.parent;
  }
  if (HWND window = windows_[id].hwnd) {
    // Children too: transparent labels and boxes show their parent's colours.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void Win32Widgets::RedrawLabelsOver(ControlId id) {
  const Control& control = widgets_.Get(id);
  if (control.parent == kNoControl) return;
  const Rect& place = control.place;
  bool above = false;
  for (ControlId sibling : widgets_.Get(control.parent).children) {
    above |= sibling == id;
    const Control& other = widgets_.Get(sibling);
    if (!above || other.kind != ControlKind::kTransparentLabel || windows_[sibling].hwnd == nullptr) {
      continue;
    }
    const Rect& over = other.place;
    if (over.left < place.left + place.width && place.left < over.left + over.width &&
        over.top < place.top + place.height && place.top < over.top + over.height) {
      InvalidateRect(windows_[sibling].hwnd, nullptr, FALSE);
    }
  }
}

void Win32Widgets::Raise(const Event& event) {
  if (attached_ && event.control != kNoControl) widgets_.Raise(event);
}

}  // namespace quillo
