/*
 * Decides whether a foreground window is a conversation of a chosen chat program, and where the
 * panel docks beside it. ChatProgramOfFile maps the process image name to a program.
 * IsConversationTitle then turns away that program's tool windows through comma-separated title
 * lists and suffix or prefix checks. IsChatWindow first rejects untitled or short windows and
 * programs the user did not choose. DockedPlace puts the panel against or just inside the chat
 * window's right edge. It moves the panel inside the chat window when no monitor would show it.
 */
#include "placement/chat_windows.h"

#include "placement/screen_edges.h"

#include <algorithm>

namespace quillo {
namespace {

// IsChatWindow rejects any window whose outer height is under this, whatever its title.
constexpr int kMinimumChatHeight = 450;

// Each list is one text split at ","; the leading "," gives an empty item, which never
// matches because untitled windows are turned away first.
constexpr char kQQExcluded[] =
    ",QQ,系统设置,我的资料,个性装扮,查找,查找联系人/群/企业,腾讯网迷你首页,我的钱包,添加好友,"
    "关闭会话,QQ安全中心,消息盒子,消息管理器,语音视频,文件传输,财付通,交易发布,手机生活,界面管理器,"
    "在线安装,QQ宠物,群设置,举报,选择联系人,群系统消息,温馨提示,帐号需解除限制后才能登录,下线通知,"
    "腾讯网迷你版,拍拍网消息通知,更改外观,验证消息,会员游戏专区,打开,";
constexpr char kWeChatExcluded[] = ",登录,图片查看,设置,备份与恢复,打开,EmotionView,微信电脑版更新,热键冲突,";
constexpr char kQianniuExcluded[] = ",我的资料,修改头像,系统设置,关于我们,下载内容,";
constexpr char kAliWangWangExcluded[] =
    ",阿里旺旺,系统消息,生活助手,我的软件服务,每日焦点 打造专属卖家的信息平台,查找/添加,消息管理器,"
    "系统设置,指定用户发送,我的钱包,消息管理中心,我要反馈,皮肤设置,阿里旺旺 - 登录验证,应用市场,我的资料,";

// Matches the whole title against each comma-separated item. `start <= size` also tests the item
// after the last comma, so ",QQ," yields "", "QQ" and "", and "QQ设置" matches none of them.
bool InList(std::string_view title, std::string_view list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(start, end - start) == title) return true;
    start = end + 1;
  }
  return false;
}

// Byte-wise, as the titles are compared: a title shorter than `tail` does not end with it.
bool EndsWith(std::string_view title, std::string_view tail) {
  return title.size() >= tail.size() && title.substr(title.size() - tail.size()) == tail;
}

bool StartsWith(std::string_view title, std::string_view head) {
  return title.size() >= head.size() && title.substr(0, head.size()) == head;
}

bool IsTimChatWindow(std::string_view title) {
  for (std::string_view tool : {"设置", "腾讯客服", "日程", "消息管理器", "提示", "系统设置"}) {
    if (title == tool) return false;
  }
  return !EndsWith(title, "添加好友") && !EndsWith(title, "的资料") && !EndsWith(title, "的 收藏") &&
         !StartsWith(title, "待办") && !StartsWith(title, "安全沟通");
}

// The monitor that shows the point, if any.
const Rect* MonitorAt(const std::vector<Rect>& monitors, int x, int y) {
  // Bounds are half-open: on a monitor at left 0 with width 1920, x = 1919 is inside and x = 1920
  // is not.
  for (const Rect& monitor : monitors) {
    if (x >= monitor.left && x < monitor.left + monitor.width && y >= monitor.top &&
        y < monitor.top + monitor.height) {
      return &monitor;
    }
  }
  return nullptr;
}

}  // namespace

// Exact bytes, so case matters: "qq.exe" names no program.
std::optional<ChatProgram> ChatProgramOfFile(std::string_view programName) {
  if (programName == "QQ.exe") return kQQ;
  if (programName == "WeChatStore.exe" || programName == "WeChat.exe") return kWeChat;
  if (programName == "AliWorkbench.exe") return kQianniu;
  if (programName == "TIM.exe") return kTIM;
  if (programName == "AliIM.exe") return kAliWangWang;
  if (programName == "DingTalk.exe") return kDingTalk;
  return std::nullopt;
}

bool IsConversationTitle(ChatProgram program, std::string_view title) {
  switch (program) {
    case kQQ:
      return !InList(title, kQQExcluded) && !EndsWith(title, "添加好友") &&
             !EndsWith(title, "文件助手") && !EndsWith(title, "的资料");
    case kWeChat: return !InList(title, kWeChatExcluded);
    case kQianniu: return !EndsWith(title, "工作台") && !InList(title, kQianniuExcluded);
    case kTIM: return IsTimChatWindow(title);
    case kAliWangWang: return !InList(title, kAliWangWangExcluded);
    case kDingTalk: return title != "日程";
    // Reached for kChatProgramCount or any value outside the six programs.
    default: return false;
  }
}

bool IsChatWindow(const ForeignWindowFacts& window, const ChatProgramChoices& chosen) {
  const std::string_view title = window.title;
  // Both checks come before the program is looked up, so an untitled window never reaches the
  // title lists.
  if (title.empty() || window.height < kMinimumChatHeight) return false;
  const std::optional<ChatProgram> program = ChatProgramOfFile(window.programName);
  // `chosen` is indexed by the enum value, so its order must follow the ChatProgram list.
  return program && chosen[*program] && IsConversationTitle(*program, title);
}

Rect DockedPlace(const Rect& chat, std::string_view chatClass, int panelWidth,
                 int minimumHeight, const std::vector<Rect>& monitors) {
  const int chatRight = chat.left + chat.width;
  const int inset = chatClass == kOuterDockClass ? 0 : kInnerDockInset;
  // Example: chat {100, 50, 800, 600} of another class with panel width 300 and minimum 400 gives
  // {893, 57, 300, 586}. The test point is then x = 1192 at y = 57 + 293 = 350.
  Rect place{chatRight - inset, chat.top + inset, panelWidth,
                    std::max(chat.height - 2 * inset, minimumHeight)};
  // The panel's outer column, halfway down: shown by some monitor, or the panel is lost.
  const int middle = place.top + place.height / 2;
  // With no monitors known, the first place is returned unchecked.
  if (monitors.empty() || MonitorAt(monitors, place.left + panelWidth - 1, middle) != nullptr) {
    return place;
  }
  // Inside the chat window's right border, and never beyond its monitor's right edge.
  const Rect& monitor = MonitorOf(chat, monitors);
  // Example: chat {1200, 0, 720, 1000} on monitor {0, 0, 1920, 1080} with panel width 300: the
  // first place starts at x 1913 and its outer column falls off the monitor, so left becomes
  // min(1913, 1920) - 300 = 1613.
  place.left = std::min(chatRight - inset, monitor.left + monitor.width) - panelWidth;
  return place;
}

}  // namespace quillo
