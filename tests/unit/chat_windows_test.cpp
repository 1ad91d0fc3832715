/*
 * Checks the two placement rules for chat windows. IsChatWindow accepts a window by title, process
 * name and height only when its program is among the chosen ones and the title passes that
 * program's exclusion list; for QQ the title must also not end with certain tails. DockedPlace
 * puts a panel of a given width and smallest height beside a chat window, outside or just inside
 * its border depending on the window class, and always on the monitor the window is on.
 */
#include <gtest/gtest.h>

#include <string>

#include "placement/chat_windows.h"

namespace quillo {
namespace {

// Every chat program chosen.
ChatProgramChoices All() {
  ChatProgramChoices all;
  all.fill(true);
  return all;
}

// Value-initialised, so every program is unchosen except the one named.
ChatProgramChoices Only(ChatProgram program) {
  ChatProgramChoices one{};
  one[program] = true;
  return one;
}

// The smallest accepted height is 450: 449 fails and 450 passes. Exclusion lists match whole
// titles, case-sensitively. QQ's tails are compared byte by byte, so a title shorter than the tail
// passes, and a tail in the middle does not exclude. Each program keeps its own list, so QQ's
// entries and tails do not reject TIM or WeChat titles.
TEST(IsChatWindowTest, EachProgramsRulesAndExclusionListsDecide) {
  struct Case {
    const char* name;
    std::string title;
    const char* program;
    int height;
    ChatProgramChoices chosen;
    bool accepted;
  };
  const Case cases[] = {
      {"QQ contact", "张三", "QQ.exe", 600, All(), true},
      {"QQ not chosen", "张三", "QQ.exe", 600, Only(kWeChat), false},
      {"QQ chosen alone", "张三", "QQ.exe", 600, Only(kQQ), true},
      {"untitled", "", "QQ.exe", 600, All(), false},
      {"449 high", "张三", "QQ.exe", 449, All(), false},
      {"450 high", "张三", "QQ.exe", 450, All(), true},
      {"QQ main panel", "QQ", "QQ.exe", 600, All(), false},
      {"QQ first list item", "系统设置", "QQ.exe", 600, All(), false},
      {"QQ last list item", "打开", "QQ.exe", 600, All(), false},
      {"QQ long list item", "帐号需解除限制后才能登录", "QQ.exe", 600, All(), false},
      {"QQ list item is whole", "我的资料卡", "QQ.exe", 600, All(), true},
      {"QQ list is case-sensitive", "qq", "QQ.exe", 600, All(), true},
      {"QQ ends with 添加好友", "小王添加好友", "QQ.exe", 600, All(), false},
      {"QQ ends with 文件助手", "我的文件助手", "QQ.exe", 600, All(), false},
      {"QQ ends with 的资料", "张三的资料", "QQ.exe", 600, All(), false},
      // Byte-wise: the last six bytes match although a character starts one byte earlier.
      {"QQ ends with 的资料 by bytes", std::string("\x81") + "的资料", "QQ.exe", 600, All(), false},
      {"QQ title shorter than the tail", "料", "QQ.exe", 600, All(), true},
      {"QQ tail in the middle", "的资料了", "QQ.exe", 600, All(), true},
      {"WeChat contact", "李四", "WeChat.exe", 500, All(), true},
      {"WeChat store build", "李四", "WeChatStore.exe", 500, All(), true},
      {"WeChat settings", "设置", "WeChat.exe", 500, All(), false},
      {"WeChat EmotionView", "EmotionView", "WeChat.exe", 500, All(), false},
      {"WeChat not chosen", "李四", "WeChat.exe", 500, Only(kQQ), false},
      {"WeChat ends-with rules are QQ's", "张三的资料", "WeChat.exe", 500, All(), true},
      {"Qianniu shop", "店铺客服", "AliWorkbench.exe", 700, All(), true},
      {"Qianniu workbench", "千牛工作台", "AliWorkbench.exe", 700, All(), false},
      {"Qianniu list", "关于我们", "AliWorkbench.exe", 700, All(), false},
      {"Qianniu not chosen", "店铺客服", "AliWorkbench.exe", 700, Only(kAliWangWang), false},
      {"TIM contact", "王五", "TIM.exe", 600, All(), true},
      {"TIM not chosen", "王五", "TIM.exe", 600, Only(kQQ), false},
      {"TIM settings", "设置", "TIM.exe", 600, All(), false},
      {"TIM service", "腾讯客服", "TIM.exe", 600, All(), false},
      {"TIM schedule", "日程", "TIM.exe", 600, All(), false},
      {"TIM messages", "消息管理器", "TIM.exe", 600, All(), false},
      {"TIM hint", "提示", "TIM.exe", 600, All(), false},
      {"TIM system settings", "系统设置", "TIM.exe", 600, All(), false},
      {"TIM add friend", "添加好友", "TIM.exe", 600, All(), false},
      {"TIM profile", "王五的资料", "TIM.exe", 600, All(), false},
      {"TIM favourites", "王五的 收藏", "TIM.exe", 600, All(), false},
      {"TIM to-do", "待办事项", "TIM.exe", 600, All(), false},
      {"TIM secure talk", "安全沟通中", "TIM.exe", 600, All(), false},
      {"TIM QQ list does not apply", "QQ", "TIM.exe", 600, All(), true},
      {"AliWangWang buyer", "买家小刘", "AliIM.exe", 600, All(), true},
      {"AliWangWang itself", "阿里旺旺", "AliIM.exe", 600, All(), false},
      {"AliWangWang with spaces", "阿里旺旺 - 登录验证", "AliIM.exe", 600, All(), false},
      {"AliWangWang long item", "每日焦点 打造专属卖家的信息平台", "AliIM.exe", 600, All(), false},
      {"AliWangWang not chosen", "买家小刘", "AliIM.exe", 600, Only(kQianniu), false},
      {"DingTalk colleague", "同事", "DingTalk.exe", 600, All(), true},
      {"DingTalk schedule", "日程", "DingTalk.exe", 600, All(), false},
      {"DingTalk not chosen", "同事", "DingTalk.exe", 600, Only(kTIM), false},
      {"other program", "张三", "notepad.exe", 600, All(), false},
      {"program name is case-sensitive", "张三", "qq.exe", 600, All(), false},
      {"process not found", "张三", "", 600, All(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsChatWindow({c.title, c.program, c.height}, c.chosen), c.accepted) << c.name;
  }
}

// With width 304 and smallest height 303, a QQ-class window {100,50,700,600} gets the panel at x =
// 100 + 700 = 800 with the same top and height. Any other class sits 7 pixels inside: x 793, y 57,
// height 500 − 14 = 486. When the window reaches the right edge (1300 + 620 = 1920), the panel
// goes inside at 1920 − 304 = 1616, or 1609 for other classes. The just-room case ends at exactly
// 1616, so outside and inside coincide there.
TEST(DockedPlaceTest, OutsideTheBorderOfQQWindowsAndSevenPixelsInsideOthers) {
  const std::vector<Rect> screen{{0, 0, 1920, 1080}};
  struct Case {
    const char* name;
    Rect chat;
    const char* chatClass;
    Rect expected;
  };
  const Case cases[] = {
      {"QQ class", {100, 50, 700, 600}, "TXGuiFoundation", {800, 50, 304, 600}},
      {"other class", {100, 50, 700, 500}, "WeChatMainWndForPC", {793, 57, 304, 486}},
      {"class is case-sensitive", {100, 50, 700, 500}, "txguifoundation", {793, 57, 304, 486}},
      // Against the screen's right edge there is no room outside: inside the right border.
      {"QQ class, no room", {1300, 50, 620, 600}, "TXGuiFoundation", {1616, 50, 304, 600}},
      {"other class, no room", {1300, 50, 620, 600}, "Chat", {1609, 57, 304, 586}},
      {"maximised", {0, 0, 1920, 1040}, "TXGuiFoundation", {1616, 0, 304, 1040}},
      // Hanging over the monitor's right edge: the panel stays on the monitor.
      {"partly off the screen", {1500, 50, 600, 600}, "TXGuiFoundation", {1616, 50, 304, 600}},
      {"just room", {100, 50, 1516, 600}, "TXGuiFoundation", {1616, 50, 304, 600}},
      // Lower than the panel's layout allows: the panel keeps its smallest height.
      {"shrunk after judging", {100, 50, 700, 200}, "TXGuiFoundation", {800, 50, 304, 303}},
  };
  for (const Case& c : cases) {
    // The two trailing arguments are the panel's width and its smallest height; the screen list
    // holds one 1920 by 1080 monitor.
    EXPECT_EQ(DockedPlace(c.chat, c.chatClass, 304, 303, screen), c.expected) << c.name;
  }
}

// A chat window filling the left monitor gets the panel just outside it at 1920, on the second
// monitor. One filling the right monitor ends at 3840 with nothing beyond, so the panel goes
// inside at 3840 − 304 = 3536.
TEST(DockedPlaceTest, AMonitorToTheRightGivesRoomOutside) {
  const std::vector<Rect> monitors{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
  EXPECT_EQ(DockedPlace({0, 0, 1920, 1040}, "TXGuiFoundation", 304, 303, monitors),
            (Rect{1920, 0, 304, 1040}));
  EXPECT_EQ(DockedPlace({1920, 0, 1920, 1040}, "TXGuiFoundation", 304, 303, monitors),
            (Rect{3536, 0, 304, 1040}));
}

}  // namespace
}  // namespace quillo
