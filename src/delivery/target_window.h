// Which foreground window may receive a delivery: any but the program's own windows, the
// desktop, none at all, and a program running at a higher integrity level than this one (the
// system drops the keys sent to it, while the paste would still change the clipboard).
#pragma once

#include <string_view>

#include "core/ports/other_windows.h"
#include "core/ports/program_window.h"

namespace quillo {

enum class TargetRefusal { kNone, kOwnWindow, kDesktop, kElevated };

inline constexpr char kElevatedTargetTip[] = "聊天程序以管理员身份运行，请以管理员身份启动本软件~";

TargetRefusal CheckTargetWindow(ProgramWindow& own, OtherWindows& others);

// The tip of a refusal: `text` asks the user to click into the chat; an elevated chat program
// has its own.
std::string_view RefusalTip(TargetRefusal refusal, std::string_view text);

}  // namespace quillo
