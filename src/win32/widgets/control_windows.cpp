/*
 * Maps the tree's control ids to their windows through a vector indexed by id. Each child window's
 * identifier is its id plus kFirstChildId, which lets IdOf and IdOfChildId turn a window or
 * identifier back into an id. The first window control becomes the main window; its DPI scales
 * every control's place. CreateChild converts the place to pixels, applies the visibility rule,
 * creates the window and records it with Set.
 */
#include "win32/widgets/control_windows.h"

#include "core/storage/diagnostic_log.h"
#include "win32/base/system_error.h"
#include "win32/base/window_dpi.h"

namespace quillo {

ControlWindows::ControlWindows(HINSTANCE instance, const Widgets& tree)
    : instance_(instance), tree_(tree), windows_(tree.Count(), nullptr) {
  // The first window-kind control in id order is the main one; when the tree has none, `main_`
  // stays kNoControl and Main() returns null.
  for (ControlId id = 0; id < tree_.Count(); ++id) {
    if (tree_.Get(id).kind == ControlKind::kWindow) {
      main_ = id;
      break;
    }
  }
}

HWND ControlWindows::Get(ControlId id) const {
  return id >= 0 && id < static_cast<int>(windows_.size()) ? windows_[id] : nullptr;
}

void ControlWindows::Set(ControlId id, HWND window) {
  if (id >= 0 && id < static_cast<int>(windows_.size())) windows_[id] = window;
}

void ControlWindows::ForgetAll() {
  for (HWND& window : windows_) window = nullptr;
}

ControlId ControlWindows::IdOf(HWND window) const {
  if (window == nullptr) return kNoControl;
  // The main window is checked first, before its style is read.
  if (main_ != kNoControl && window == windows_[main_]) return main_;
  // Another top-level window has no child identifier.
  if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0) {
    for (ControlId id = 0; id < static_cast<ControlId>(windows_.size()); ++id) {
      if (windows_[id] == window) return id;
    }
    return kNoControl;
  }
  // For example, identifier 103 gives id 3. The recorded window must also match, so an unrelated
  // child with the same identifier gives kNoControl.
  const int id = GetDlgCtrlID(window) - kFirstChildId;
  if (id < 0 || id >= static_cast<int>(windows_.size()) || windows_[id] != window) {
    return kNoControl;
  }
  return id;
}

ControlId ControlWindows::IdOfChildId(INT_PTR childId) const {
  // No recorded window is compared, because Set runs only after CreateWindowExW returns, and the
  // window sends messages before that.
  const INT_PTR id = childId - kFirstChildId;
  return id >= 0 && id < static_cast<INT_PTR>(windows_.size()) ? static_cast<ControlId>(id)
                                                               : kNoControl;
}

DpiScale ControlWindows::Scale() const { return WindowScale(Main()); }

Rect ControlWindows::PixelPlace(ControlId id, int height) const {
  Rect place = tree_.ShownPlace(id);
  // A positive height replaces the tree's height in units before conversion; a combo uses this to
  // make room for its list.
  if (height > 0) place.height = height;
  return Scale().ToPixels(place);
}

HWND ControlWindows::CreateChild(ControlId id, HWND parent, const ChildWindowStyle& style) {
  const Control& control = tree_.Get(id);
  // Visibility is fixed when the window is created; hiding it later is done elsewhere.
  const DWORD visible = OwnVisible(id) ? WS_VISIBLE : 0;
  const Rect place = PixelPlace(id, style.height);
  HWND window = CreateWindowExW(
      style.exStyle, style.windowClass, style.text.c_str(),
      WS_CHILD | WS_CLIPSIBLINGS | visible | style.style, place.left, place.top, place.width,
      place.height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstChildId + id)), instance_,
      style.createParam);
  if (window == nullptr) {
    LogLastError("创建控件窗口", control.name);
    return nullptr;
  }
  Set(id, window);
  return window;
}

bool ControlWindows::OwnVisible(ControlId id) const {
  const Control& control = tree_.Get(id);
  if (!control.visible) return false;
  // A page below zero means the control sits on no page. For example, a control on page 2 shows
  // only while its parent's currentPage is 2.
  return control.page < 0 || control.parent == kNoControl ||
         tree_.Get(control.parent).currentPage == control.page;
}

bool ControlWindows::BringForward(ControlId id) const {
  HWND main = id == kNoControl ? Main() : Get(tree_.TopWindowOf(id));
  if (main == nullptr) return false;
  if (GetForegroundWindow() == main) return true;
  // The system may refuse (another program took the front since the user's last input).
  if (SetForegroundWindow(main) && GetForegroundWindow() == main) return true;
  LogFailure("把窗口带到前面", "系统未允许");
  return false;
}

}  // namespace quillo
