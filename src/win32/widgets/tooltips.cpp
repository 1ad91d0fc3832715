// The controls' tooltips, all from one tooltip control that also shows while the window is
// not active (it never is).
#include "win32/widgets/win32_widgets.h"

#include <commctrl.h>

#include <string>

#include "win32/base/system_error.h"
#include "win32/base/wide_text.h"

namespace quillo {

void Win32Widgets::CreateTooltips() {
  HWND main = MainWindow();
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW,
                              nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr, instance_,
                              nullptr);
  if (tooltips_ == nullptr) {
    LogLastError("创建按钮提示控件");
    return;
  }
  SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);
  for (ControlId id = 0; id < widgets_.Count(); ++id) {
    if (!widgets_.Get(id).tooltip.empty()) ApplyTooltip(id);
  }
}

void Win32Widgets::ApplyTooltip(ControlId id) {
  HWND control = windows_[id].hwnd;
  if (tooltips_ == nullptr || control == nullptr) return;
  std::wstring text = ToWide(widgets_.Get(id).tooltip);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  bool& known = windows_[id].hasTooltip;
  if (text.empty()) {
    if (known) SendMessageW(tooltips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    known = false;
  } else {
    known = SendMessageW(tooltips_, known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                         reinterpret_cast<LPARAM>(&tool)) != 0 || known;
  }
}

}  // namespace quillo
