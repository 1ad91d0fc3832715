#include "win32/widgets/win32_widgets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <commctrl.h>
#include <windowsx.h>

#include "core/ports/keyboard.h"
#include "core/storage/diagnostic_log.h"
#include "win32/base/call_forward_message.h"
#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"
#include "win32/resource_ids.h"

namespace quillo {
namespace {

constexpr wchar_t kMainWindowClass[] = L"Quillo.MainWindow";
constexpr wchar_t kControlClass[] = L"Quillo.Control";
constexpr wchar_t kTopWindowClass[] = L"Quillo.Window";
constexpr UINT_PTR kFirstTimerId = 1000;
constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kTrayMessage = WM_APP + 1;

constexpr UINT_PTR kKeepOnTopTimer = kFirstTimerId - 1;
// A timer message comes only when no paint is pending: this one follows the first paint.
constexpr UINT_PTR kAfterPaintTimer = kFirstTimerId - 2;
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

bool IsEditKind(ControlKind kind) {
  return kind == ControlKind::kEdit || kind == ControlKind::kMultiLineEdit;
}

bool IsBoxKind(ControlKind kind) {
  return kind == ControlKind::kCheckBox || kind == ControlKind::kRadio;
}

bool IsFieldKind(ControlKind kind) {
  return IsEditKind(kind) || kind == ControlKind::kCombo || IsBoxKind(kind);
}

}  // namespace

Win32Widgets::Win32Widgets(HINSTANCE instance, Widgets& widgets)
    : widgets_(widgets),
      instance_(instance),
      windows_(instance, widgets),
      events_(widgets, windows_),
      colors_(widgets, windows_),
      surfaces_(widgets, windows_, colors_, fonts_),
      buttons_(widgets, fonts_, events_),
      pictures_(widgets, windows_, colors_),
      edits_(widgets, windows_, fonts_, events_, surfaces_),
      combos_(widgets, windows_, fonts_, events_),
      boxes_(widgets, windows_, fonts_, events_, colors_),
      lists_(instance, widgets, windows_, fonts_, events_),
      tooltips_(widgets, windows_),
      pointer_(widgets, windows_, events_),
      scrollBars_(instance, widgets, windows_, events_),
      deferred_(widgets.Count(), false) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  if (!InitCommonControlsEx(&controls)) LogLastError("初始化通用控件");
  if (windows_.MainId() == kNoControl || !RegisterClasses()) return;
  CreateWindows();
  if (HWND main = MainWindow(); main != nullptr && RunningUnderWine()) {
    SetTimer(main, kKeepOnTopTimer, kKeepOnTopPeriodMs, nullptr);
  }
  events_.Attach(*this);
}

Win32Widgets::~Win32Widgets() {
  events_.Detach();
  tray_.reset();  // while its window still exists
  lists_.StopWatchingWheel();
  pageWheel_.StopWatching();
  if (HWND main = MainWindow()) DestroyWindow(main);
}

HWND Win32Widgets::MainWindow() const { return windows_.Main(); }

void Win32Widgets::RunAfterFirstPaint(std::function<void()> task) {
  afterPaint_ = std::move(task);
  if (HWND main = MainWindow()) SetTimer(main, kAfterPaintTimer, 1, nullptr);
}

void Win32Widgets::OnFirstPaintDone() {
  HWND main = MainWindow();
  KillTimer(main, kAfterPaintTimer);
  // The tooltips and the tip's popup are wanted only once the user points at something. They
  // are made now rather than when first wanted: a window made under Wine while the user types
  // can take the keys away.
  tooltips_.Create(instance_, main, fonts_.WindowFont());
  balloon_ = std::make_unique<Balloon>(instance_, main, fonts_.WindowFont(), fonts_.Scale());
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (widgets_.Get(id).kind == ControlKind::kBalloon) balloon_->Apply(widgets_.Get(id));
  }
  if (std::function<void()> task = std::exchange(afterPaint_, nullptr)) task();
}

void Win32Widgets::KeepOnTop() {
  HWND main = MainWindow();
  // In front, the window is on top already; raising it then would take its focus away under
  // Wine. Nor is it raised over another window of its own that is in front.
  if (main != nullptr && windows_.IdOf(GetForegroundWindow()) == kNoControl) {
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

bool Win32Widgets::RegisterClasses() {
  WNDCLASSEXW main{};
  main.cbSize = sizeof main;
  main.lpfnWndProc = TopLevelWindowProc;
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
  WNDCLASSEXW top = main;
  top.lpszClassName = kTopWindowClass;
  // A class stays registered after the widgets that registered it are gone.
  const auto registered = [](const WNDCLASSEXW& windowClass) {
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  };
  if (registered(main) && registered(control) && registered(top)) return true;
  LogLastError("注册窗口类");
  return false;
}

void Win32Widgets::CreateWindows() {
  const Control& window = widgets_.Get(windows_.MainId());
  // At the system's DPI until the window is on its monitor, which may have another.
  const Rect place = windows_.Scale().ToPixels(window.place);
  creatingTop_ = windows_.MainId();
  CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMainWindowClass,
                  ToWide(window.caption).c_str(), WS_POPUP | WS_CLIPCHILDREN, place.left,
                  place.top, place.width, place.height, nullptr, nullptr, instance_, this);
  creatingTop_ = kNoControl;
  HWND main = MainWindow();
  if (main == nullptr) {
    LogLastError("创建主窗口");
    return;
  }
  fonts_.SetScale(windows_.Scale());
  ApplyPlace(windows_.MainId());
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (id == windows_.MainId() || !IsWindowKind(id)) continue;
    if (!ShownChain(id)) {
      deferred_[id] = true;
      continue;
    }
    HWND created = CreateControlWindow(id);
    if (created == nullptr) continue;
    // A new child goes below its siblings; declaration order wants it on top.
    SetWindowPos(created, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    scrollBars_.Apply(id);
    scrollBars_.Raise(widgets_.Get(id).parent);
    if (!widgets_.Get(id).enabled) EnableWindow(created, FALSE);
  }
  const HICON smallIcon = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(IDI_QUILLO), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  tray_ = std::make_unique<NotificationArea>(widgets_, events_, main, kTrayMessage, kTrayRetryTimer,
                                             smallIcon);
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (widgets_.Get(id).kind == ControlKind::kTimer && widgets_.Get(id).period > 0) ApplyPeriod(id);
  }
  KeepOnTop();
}

bool Win32Widgets::ShownChain(ControlId id) const {
  for (ControlId shown = id; shown != kNoControl && shown != windows_.MainId();
       shown = widgets_.Get(shown).parent) {
    if (!windows_.OwnVisible(shown)) return false;
  }
  return true;
}

void Win32Widgets::CreateLate(ControlId id) {
  if (!deferred_[id]) return;
  deferred_[id] = false;
  const Control& control = widgets_.Get(id);
  if (control.parent != kNoControl) CreateLate(control.parent);
  HWND created = CreateControlWindow(id);
  if (created == nullptr || control.parent == kNoControl) return;
  // Below the first sibling declared after it that has its window already.
  HWND above = HWND_TOP;
  const std::vector<ControlId>& siblings = widgets_.Get(control.parent).children;
  for (auto later = std::find(siblings.begin(), siblings.end(), id);
       later != siblings.end(); ++later) {
    if (*later != id && windows_.Get(*later) != nullptr) {
      above = windows_.Get(*later);
      break;
    }
  }
  SetWindowPos(created, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  scrollBars_.Apply(id);
  scrollBars_.Raise(control.parent);
  if (!control.enabled) EnableWindow(created, FALSE);
  tooltips_.Apply(id);
  if (control.kind == ControlKind::kPicture || control.kind == ControlKind::kPictureButton) {
    pictures_.ApplyPicture(id);
  }
  if (widgets_.Focus() == id) ApplyFocus(id);
}

void Win32Widgets::CreateShownUnder(ControlId id) {
  if (deferred_[id]) CreateLate(id);
  for (ControlId child : widgets_.Get(id).children) {
    if (windows_.OwnVisible(child)) CreateShownUnder(child);
  }
}

bool Win32Widgets::IsWindowKind(ControlId id) const {
  const ControlKind kind = widgets_.Get(id).kind;
  return IsDrawnKind(kind) || IsFieldKind(kind) || kind == ControlKind::kList ||
         kind == ControlKind::kWindow;
}

HWND Win32Widgets::CreateTopWindow(ControlId id) {
  const Control& control = widgets_.Get(id);
  // It takes the keys when shown, above the other programs' windows, without a task bar button.
  // A thin frame and no title bar: Wine hands a window with a title bar to the X window
  // manager, and hiding it then waits two seconds for one when the display has none.
  const Rect place = windows_.Scale().ToPixels(control.place);
  creatingTop_ = id;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTopWindowClass,
                                ToWide(control.caption).c_str(),
                                WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, place.left, place.top,
                                place.width, place.height, nullptr, nullptr, instance_, this);
  creatingTop_ = kNoControl;
  if (window == nullptr) LogLastError("创建窗口", control.name);
  return window;
}

HWND Win32Widgets::CreateControlWindow(ControlId id) {
  const Control& control = widgets_.Get(id);
  if (control.kind == ControlKind::kWindow) return CreateTopWindow(id);
  if (control.parent == kNoControl) return nullptr;
  HWND parent = windows_.Get(control.parent);
  if (parent == nullptr) return nullptr;
  if (IsDrawnKind(control.kind)) {
    // A transparent label is painted after the controls beneath it, which show through it.
    const DWORD exStyle = control.kind == ControlKind::kTransparentLabel ? WS_EX_TRANSPARENT : 0;
    return windows_.CreateChild(id, parent,
                                {.windowClass = kControlClass,
                                 .text = ToWide(control.caption),
                                 .style = WS_CLIPCHILDREN,
                                 .exStyle = exStyle,
                                 .createParam = this});
  }
  HWND created = nullptr;
  if (control.kind == ControlKind::kList) {
    created = lists_.Create(id, parent);
  } else if (IsEditKind(control.kind)) {
    created = edits_.Create(id, parent);
  } else if (control.kind == ControlKind::kCombo) {
    created = combos_.Create(id, parent);
  } else if (IsBoxKind(control.kind)) {
    created = boxes_.Create(id, parent);
  }
  if (created == nullptr) return nullptr;
  SetWindowSubclass(created, NativeSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  // The frame again, now that the subclass can shape it.
  SetWindowPos(created, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return created;
}

// --- window procedures -------------------------------------------------------------------

LRESULT CALLBACK Win32Widgets::TopLevelWindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Widgets*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Win32Widgets*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->windows_.Set(self->creatingTop_, window);
  }
  const ControlId id = self != nullptr ? self->windows_.IdOf(window) : kNoControl;
  if (id == kNoControl) return DefWindowProcW(window, message, wParam, lParam);
  try {
    if (id == self->windows_.MainId()) return self->HandleMain(window, message, wParam, lParam);
    return self->HandleTop(id, window, message, wParam, lParam);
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
    const INT_PTR childId = reinterpret_cast<INT_PTR>(create->hMenu);
    self->windows_.Set(self->windows_.IdOfChildId(childId), window);
  }
  const ControlId id = self != nullptr ? self->windows_.IdOf(window) : kNoControl;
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
  const ControlId id = self->windows_.IdOf(window);
  if (id == kNoControl) return DefSubclassProc(window, message, wParam, lParam);
  try {
    return self->HandleNative(id, window, message, wParam, lParam);
  } catch (...) {
    LogCurrentFailure("控件消息");
    return DefSubclassProc(window, message, wParam, lParam);
  }
}

void Win32Widgets::PaintSurface(ControlId id, HWND window) {
  BufferedPaint paint(window);
  FillSolid(paint.Dc(), paint.Client(), colors_.SurfaceColor(id));
}

LRESULT Win32Widgets::HandleMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ControlId main = windows_.MainId();
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click must leave the chat program in front with its focus; WS_EX_NOACTIVATE alone
      // does not stop every window manager from activating the window.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintSurface(main, window);
      return 0;
    case WM_SIZE:
      events_.Raise({EventKind::kSizeChanged, main});
      break;
    case WM_MOVE:
      events_.Raise({EventKind::kMoved, main});
      break;
    case WM_DPICHANGED:
      OnDpiChanged(*reinterpret_cast<const RECT*>(lParam));
      return 0;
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
      if (wParam == kAfterPaintTimer) {
        OnFirstPaintDone();
        return 0;
      }
      if (wParam == kTrayRetryTimer) {
        if (tray_) tray_->OnRetryTimer();
        return 0;
      }
      if (wParam >= kFirstTimerId && wParam < kFirstTimerId + widgets_.Count()) {
        events_.Raise({EventKind::kTimer, static_cast<ControlId>(wParam - kFirstTimerId)});
        return 0;
      }
      break;
    case WM_HOTKEY:
      events_.Raise({EventKind::kHotkey, widgets_.Window(), 0, 0, static_cast<int>(wParam)});
      return 0;
    case kTrayMessage:
      if (tray_) tray_->OnIconMessage(lParam);
      return 0;
    case WM_MOUSEMOVE:
      pointer_.OnMoved(main, window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSELEAVE:
      pointer_.OnLeft(main);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
      pointer_.OnDrawnControlMouse(main, window, message, GET_X_LPARAM(lParam),
                                   GET_Y_LPARAM(lParam));
      return 0;
    case WM_ENDSESSION:
      // The system ends the process once this returns, without destroying the window.
      if (wParam != FALSE && tray_) tray_->Remove();
      return 0;
    case WM_DESTROY:
      events_.Raise({EventKind::kDestroyed, main});
      if (tray_) tray_->Remove();  // never leave an icon of a window that is gone
      return 0;
    case WM_NCDESTROY:
      windows_.ForgetAll();
      break;
    default:
      if (tray_ && tray_->OnTaskbarCreated(message)) return 0;
      if (message == CallForwardMessage()) {
        events_.Raise({EventKind::kCalledForward, main});
        return 0;
      }
      break;
  }
  LRESULT result = 0;
  if (HandleFromChild(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Widgets::HandleTop(ControlId id, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintSurface(id, window);
      return 0;
    case WM_ACTIVATE:
      // The user went to another window.
      if (LOWORD(wParam) == WA_INACTIVE) events_.Raise({EventKind::kLostFocus, id});
      break;
    case WM_CLOSE:
      // Closed by Alt+F4 as by Esc: the application decides, and hides it.
      events_.Raise({EventKind::kKeyDown, id, 0, 0, static_cast<int>(Key::kEscape)});
      return 0;
    case WM_MOUSEWHEEL:
      events_.Raise({EventKind::kWheel, id, 0, 0, GET_WHEEL_DELTA_WPARAM(wParam)});
      return 0;
    case WM_NCDESTROY:
      windows_.Set(id, nullptr);
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (HandleFromChild(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Widgets::HandleControl(ControlId id, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
  const ControlKind kind = widgets_.Get(id).kind;
  const bool picture = kind == ControlKind::kPicture || kind == ControlKind::kPictureButton;
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (kind == ControlKind::kButton) {
        buttons_.Paint(id, window);
      } else if (picture) {
        pictures_.Paint(id, window);
      } else {
        surfaces_.Paint(id, window);
      }
      return 0;
    case WM_MOUSEMOVE:
      pointer_.OnMoved(id, window, x, y);
      WatchWheelOver(id);
      if (kind == ControlKind::kButton) buttons_.OnMouse(id, window, message, x, y);
      return 0;
    case WM_MOUSEWHEEL:
      // Unless this panel scrolls, the wheel goes on to the parent (DefWindowProc hands it up).
      if (ScrolledPanelOf(id) != id) break;
      events_.Raise({EventKind::kWheel, id, 0, 0, GET_WHEEL_DELTA_WPARAM(wParam)});
      return 0;
    case WM_VSCROLL:
      scrollBars_.OnScroll(id, LOWORD(wParam));
      return 0;
    case WM_MOUSELEAVE:
      if (kind == ControlKind::kButton) buttons_.OnPointerLeft(id, window);
      pointer_.OnLeft(id);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
      if (kind == ControlKind::kButton) {
        buttons_.OnMouse(id, window, message, x, y);
      } else {
        pointer_.OnDrawnControlMouse(id, window, message, x, y);
      }
      return 0;
    case WM_TIMER:
      // A drawn control's only timer is a picture's animation.
      pictures_.NextFrame(id);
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
  const ControlKind kind = widgets_.Get(id).kind;
  if (message == WM_MOUSEWHEEL && widgets_.HasHandler(id, EventKind::kWheel)) {
    // The application moves what the wheel moves here (a selection) instead of the control.
    events_.Raise({EventKind::kWheel, id, 0, 0, GET_WHEEL_DELTA_WPARAM(wParam)});
    return 0;
  }
  if (message == WM_MOUSEMOVE) {
    pointer_.OnMoved(id, window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    WatchWheelOver(id);
  } else if (message == WM_MOUSELEAVE) {
    if (kind == ControlKind::kList) lists_.ForgetPress(id);
    pointer_.OnLeft(id);
  }
  std::optional<LRESULT> handled;
  if (kind == ControlKind::kList) {
    handled = lists_.OnInput(id, window, message, wParam, lParam);
  } else if (IsEditKind(kind)) {
    handled = edits_.OnInput(id, window, message, wParam, lParam);
  } else if (kind == ControlKind::kCombo) {
    combos_.OnInput(message);
  } else if (IsBoxKind(kind)) {
    handled = boxes_.OnInput(id, window, message, lParam);
  }
  return handled ? *handled : DefSubclassProc(window, message, wParam, lParam);
}

bool Win32Widgets::HandleFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      HWND child = reinterpret_cast<HWND>(lParam);
      const ControlId id = windows_.IdOf(child);
      if (id == kNoControl) return false;
      const ControlKind kind = widgets_.Get(id).kind;
      const int code = HIWORD(wParam);
      if (IsEditKind(kind)) {
        edits_.OnCommand(id, child, code);
      } else if (kind == ControlKind::kCombo) {
        combos_.OnCommand(id, child, code);
      } else if (IsBoxKind(kind)) {
        boxes_.OnCommand(id, code);
      } else {
        return false;
      }
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      const ControlId id = windows_.IdOf(header->hwndFrom);
      if (id == kNoControl || widgets_.Get(id).kind != ControlKind::kList) return false;
      return lists_.OnNotify(id, header, result);
    }
    case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT: {
      const ControlId id = windows_.IdOf(reinterpret_cast<HWND>(lParam));
      if (id == kNoControl || !IsBoxKind(widgets_.Get(id).kind)) return false;
      result = reinterpret_cast<LRESULT>(boxes_.Background(id, reinterpret_cast<HDC>(wParam)));
      return true;
    }
    default:
      return false;
  }
}

// --- properties ---------------------------------------------------------------------------

void Win32Widgets::Changed(ControlId id, Property property, int detail) {
  if (property == Property::kTray) {
    if (tray_) tray_->Apply();
    return;
  }
  if (id < 0 || id >= widgets_.Count()) return;
  const Control& control = widgets_.Get(id);
  if (control.kind == ControlKind::kBalloon) {
    // The tip is one popup of its own, shown from its place, caption, visibility and colour.
    if (balloon_) balloon_->Apply(control);
    return;
  }
  const bool list = control.kind == ControlKind::kList;
  const bool combo = control.kind == ControlKind::kCombo;
  switch (property) {
    case Property::kPlace: ApplyPlace(id); break;
    case Property::kVisible: ApplyVisible(id); break;
    case Property::kEnabled:
      if (HWND window = windows_.Get(id)) EnableWindow(window, control.enabled ? TRUE : FALSE);
      surfaces_.Redraw(id);
      break;
    case Property::kCaption: ApplyCaption(id); break;
    case Property::kTooltip: tooltips_.Apply(id); break;
    case Property::kChecked:
      if (IsBoxKind(control.kind)) boxes_.ApplyChecked(id);
      break;
    case Property::kColors:
      if (list) {
        lists_.ApplyColors(id);
      } else {
        surfaces_.Redraw(id);
      }
      break;
    case Property::kPage: ApplyPage(id); break;
    case Property::kItems:
      if (combo) combos_.ApplyItems(id);
      break;
    case Property::kSelection:
      if (list) {
        lists_.ApplySelection(id);
      } else if (combo) {
        combos_.ApplySelection(id);
      }
      break;
    case Property::kRows:
      if (list) lists_.ApplyRows(id);
      break;
    case Property::kRowChanged:
      if (list) lists_.ApplyRowChanged(id, detail);
      break;
    case Property::kPicture: pictures_.ApplyPicture(id); break;
    case Property::kAnimating: pictures_.ApplyAnimating(id); break;
    case Property::kPeriod: ApplyPeriod(id); break;
    case Property::kBackgroundFile:
      if (list) lists_.ApplyBackgroundFile(id);
      break;
    case Property::kBalloon:
      if (balloon_) balloon_->Apply(control);
      break;
    case Property::kFocus: ApplyFocus(id); break;
    case Property::kMasked:
      if (IsEditKind(control.kind)) edits_.ApplyMasked(id);
      break;
    case Property::kScroll:
      for (ControlId child : control.children) ApplyPlace(child);
      scrollBars_.Apply(id);
      break;
    case Property::kTray: break;
  }
}

int Win32Widgets::HitTestRow(ControlId list, int x, int y) {
  const ScreenPoint at = windows_.Scale().ToPixels(ScreenPoint{x, y});
  return lists_.HitTestRow(list, at.x, at.y);
}

void Win32Widgets::ApplyCaption(ControlId id) {
  const Control& control = widgets_.Get(id);
  HWND window = windows_.Get(id);
  if (IsEditKind(control.kind)) {
    edits_.ApplyCaption(id);
  } else if (control.kind == ControlKind::kCombo) {
    combos_.ApplyCaption(id);
  } else if (IsBoxKind(control.kind)) {
    boxes_.ApplyCaption(id);
  } else if (id == windows_.MainId()) {
    if (window != nullptr) SetWindowTextW(window, ToWide(control.caption).c_str());
  } else {
    // Drawn controls paint their caption themselves; the window text lets screen readers
    // (and other programs) read it.
    if (window != nullptr) SetWindowTextW(window, ToWide(control.caption).c_str());
    surfaces_.Redraw(id);
  }
}

void Win32Widgets::ApplyPlace(ControlId id) {
  HWND window = windows_.Get(id);
  if (window == nullptr) return;
  int height = widgets_.Get(id).place.height;
  if (widgets_.Get(id).kind == ControlKind::kCombo) height += Combos::kListHeight;
  const Rect place = windows_.PixelPlace(id, height);
  SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (widgets_.Get(id).kind == ControlKind::kTransparentLabel) surfaces_.Redraw(id);
  if (widgets_.Get(id).kind == ControlKind::kList) lists_.FitColumn(window);
  if (widgets_.Get(id).contentHeight > 0) scrollBars_.Apply(id);
}

ControlId Win32Widgets::ScrolledPanelOf(ControlId id) const {
  for (ControlId at = id; at != kNoControl; at = widgets_.Get(at).parent) {
    if (widgets_.Get(at).Scrolls()) return at;
  }
  return kNoControl;
}

void Win32Widgets::WatchWheelOver(ControlId id) {
  const ControlId panel = ScrolledPanelOf(id);
  if (HWND window = panel != kNoControl ? windows_.Get(panel) : nullptr) {
    pageWheel_.WatchOver(window);
  } else {
    pageWheel_.StopWatching();
  }
}

// The window moved to a monitor of another scale (or the user changed the scale): the window
// takes the place the system suggests at its size in units, every control its place, fonts
// and heights at the new DPI.
void Win32Widgets::OnDpiChanged(const RECT& suggested) {
  HWND main = MainWindow();
  RECT before{};
  GetWindowRect(main, &before);
  const DpiScale from = fonts_.Scale();
  const DpiScale to = windows_.Scale();
  fonts_.SetScale(to);
  const Rect window = WindowAtNewDpi(
      Rect{before.left, before.top, before.right - before.left, before.bottom - before.top},
      ScreenPoint{suggested.left, suggested.top}, from, to);
  SetWindowPos(main, nullptr, window.left, window.top, window.width, window.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    HWND control = windows_.Get(id);
    if (control == nullptr || id == windows_.MainId()) continue;
    ApplyPlace(id);
    const ControlKind kind = widgets_.Get(id).kind;
    if (kind == ControlKind::kCombo) {
      combos_.ApplyScale(id);
    } else if (kind == ControlKind::kPicture) {
      pictures_.ApplyPicture(id);  // the picture drawn nearest the new scale
    } else if (IsFieldKind(kind) || kind == ControlKind::kList) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
      SetWindowPos(control, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  lists_.ApplyScale();
  if (balloon_) balloon_->SetScale(fonts_.WindowFont(), to);
  tooltips_.SetFont(fonts_.WindowFont());
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

namespace {

// A window about to hide while it has the front hands it to the desktop first. Left to the
// system, Wine would pick one of the panel's windows that never take the front, and hand the
// hidden window to the X window manager; the desktop is never on another virtual desktop.
void HandFrontToDesktop() {
  HWND desktop = GetShellWindow();
  SetForegroundWindow(desktop != nullptr ? desktop : GetDesktopWindow());
}

}  // namespace

void Win32Widgets::ApplyVisible(ControlId id) {
  const bool visible = windows_.OwnVisible(id);
  // What shows now may hold controls whose windows are not made yet, itself among them.
  if (visible && ShownChain(id)) CreateShownUnder(id);
  HWND window = windows_.Get(id);
  if (window == nullptr) return;
  if (id == windows_.MainId()) {
    ShowWindow(window, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    return;
  }
  if (widgets_.Get(id).kind == ControlKind::kWindow) {
    // Another top-level window comes in front to take the keys. Shown first, then activated:
    // Wine hands a window shown active to the window manager too (see CreateTopWindow).
    if (!visible && GetForegroundWindow() == window) HandFrontToDesktop();
    ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
    if (visible) windows_.BringForward(id);
    return;
  }
  if (!visible) ForgetPointer(id);
  ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
  if (widgets_.Get(id).kind == ControlKind::kTransparentLabel) surfaces_.Redraw(id);
}

void Win32Widgets::ForgetPointer(ControlId id) {
  const ControlKind kind = widgets_.Get(id).kind;
  if (kind == ControlKind::kButton) {
    buttons_.Hidden(id);
  } else if (kind == ControlKind::kList) {
    lists_.ForgetPress(id);
  } else if (IsBoxKind(kind)) {
    boxes_.ForgetPress(id);
  } else if (IsDrawnKind(kind)) {
    pointer_.ForgetPress(id);
  }
}

void Win32Widgets::ApplyPage(ControlId tabs) {
  // Switching pages shows and hides the pages' controls; a page shown for the first time has
  // its windows made, and none is destroyed.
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

void Win32Widgets::ApplyFocus(ControlId id) {
  HWND window = windows_.Get(id);
  if (window == nullptr || MainWindow() == nullptr) return;
  // The keys reach a control only while its window is in front.
  windows_.BringForward(id);
  SetFocus(window);
}

}  // namespace quillo
