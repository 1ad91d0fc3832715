// Which foreground windows are chat windows to dock beside, and where the panel goes beside
// one. Pure functions of the window's facts, so every rule is tested without a desktop.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ports/geometry.h"
#include "core/text/text.h"

namespace quillo {

// The six chat programs in the order of their check boxes' settings.
enum ChatProgram { kQQ, kTIM, kWeChat, kDingTalk, kAliWangWang, kQianniu, kChatProgramCount };
using ChatProgramChoices = std::array<bool, kChatProgramCount>;

// What is known of a foreground window when it is judged.
struct ForeignWindowFacts {
  GbText title;        // the window's text, GB18030 bytes
  GbText programName;  // the owning process's image file name, e.g. "QQ.exe"
  int height = 0;      // outer rectangle
};

// The chat program whose image file name ("QQ.exe") this is; compared byte by byte.
std::optional<ChatProgram> ChatProgramOfFile(std::string_view programName);
// True when a window of `program` titled `title` (not empty) is a conversation rather than one
// of the program's own tool windows (settings, profiles, message managers).
bool IsConversationTitle(ChatProgram program, std::string_view title);

// True when the window is a chat window of a chosen program. Titles are compared byte by byte.
bool IsChatWindow(const ForeignWindowFacts& window, const ChatProgramChoices& chosen);

// The class of the chat windows whose border the panel sits outside of.
inline constexpr char kOuterDockClass[] = "TXGuiFoundation";
inline constexpr int kInnerDockInset = 7;

// Where the panel (of `panelWidth`) docks beside `chat`: against its right edge for windows of
// kOuterDockClass, 7 pixels inside its border for others. When no monitor shows the panel
// there (the chat window is maximised or against its monitor's right edge), it docks inside the
// chat window's right border instead. The height never goes below `minimumHeight`.
Rect DockedPlace(const Rect& chat, std::string_view chatClass, int panelWidth,
                 int minimumHeight, const std::vector<Rect>& monitors);

}  // namespace quillo
