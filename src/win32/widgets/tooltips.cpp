/*
 * One topmost tooltip window serves every control. Create makes it, sets its font and adds the
 * tips of controls that have windows. Apply then keeps each control's tip in step with the tree.
 * known_ records which controls the tooltip window holds, which chooses between adding, updating
 * and deleting.
 */
#include "win32/widgets/tooltips.h"

#include <commctrl.h>

#include <string>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {

void Tooltips::Create(HINSTANCE instance, HWND main, HFONT font) {
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW,
                              nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr, instance,
                              nullptr);
  if (tooltips_ == nullptr) {
    LogLastError("创建按钮提示控件");
    return;
  }
  SetFont(font);
  // Apply skips controls without a window yet; they must be applied again once made.
  for (ControlId id = 0; id < tree_.Count(); ++id) {
    if (!tree_.Get(id).tooltip.empty()) Apply(id);
  }
}

void Tooltips::SetFont(HFONT font) {
  if (tooltips_ != nullptr) SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void Tooltips::Apply(ControlId id) {
  HWND control = windows_.Get(id);
  if (tooltips_ == nullptr || control == nullptr) return;
  std::wstring text = ToWide(tree_.Get(id).tooltip);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // With TTF_IDISHWND the tool is the control's whole window, identified by its handle under its
  // parent. TTF_SUBCLASS lets the tooltip watch that window's mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  std::vector<bool>::reference known = known_[id];
  if (text.empty()) {
    if (known) SendMessageW(tooltips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    known = false;
  } else {
    // A failed add leaves known false so a later Apply adds again. A failed update keeps it true.
    known = SendMessageW(tooltips_, known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                         reinterpret_cast<LPARAM>(&tool)) != 0 || known;
  }
}

}  // namespace quillo
