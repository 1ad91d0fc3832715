/*
 * Table test of ContactOfChatWindow. From a chat program's executable name and a window title, it
 * gives the person being chatted with. It gives nothing for the program's own windows, profiles,
 * groups, several-person chats, unknown or unmatched program names, and empty or blank titles.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "placement/chat_contact.h"

namespace quillo {
namespace {

// Blanks around the title are trimmed, and a trailing member count in ASCII or full-width
// parentheses marks a group. Parentheses that hold no count, or hold nothing, stay part of the
// name.
TEST(ContactOfChatWindowTest, EachProgramsTitleFormsGiveThePersonOrNothing) {
  struct Case {
    const char* name;
    const char* program;
    std::string title;
    std::optional<GbText> contact;
  };
  // A typed nullopt lets the contact column of the brace-initialised table be written as none.
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"QQ conversation", "QQ.exe", "张三", "张三"},
      {"QQ remark with letters", "QQ.exe", "Tom 汤姆", "Tom 汤姆"},
      {"QQ blanks around", "QQ.exe", " 张三 ", "张三"},
      {"QQ main panel", "QQ.exe", "QQ", none},
      {"QQ tool window", "QQ.exe", "系统设置", none},
      {"QQ profile", "QQ.exe", "张三的资料", none},
      {"QQ group", "QQ.exe", "售后交流群", none},
      {"QQ group chat", "QQ.exe", "同学群聊", none},
      {"QQ discussion", "QQ.exe", "项目讨论组2", none},
      {"QQ several people", "QQ.exe", "张三、李四", none},
      {"QQ member count", "QQ.exe", "老客户(128)", none},
      {"QQ full-width member count", "QQ.exe", "老客户（12）", none},
      {"QQ parenthesis without a count", "QQ.exe", "张三(小张)", "张三(小张)"},
      {"QQ empty parentheses", "QQ.exe", "张三()", "张三()"},
      // "\x81\xC8" is one character; the title does not end with "群" (C8 BA) by characters.
      {"QQ group mark as bytes only", "QQ.exe", "张\x81\xC8\xBA", "张\x81\xC8\xBA"},
      {"TIM conversation", "TIM.exe", "王五", "王五"},
      {"TIM itself", "TIM.exe", "TIM", none},
      {"TIM schedule", "TIM.exe", "日程", none},
      {"WeChat conversation", "WeChat.exe", "李四", "李四"},
      {"WeChat store build", "WeChatStore.exe", "李四", "李四"},
      {"WeChat main window", "WeChat.exe", "微信", none},
      {"WeChat main window in English", "WeChat.exe", "WeChat", none},
      {"WeChat settings", "WeChat.exe", "设置", none},
      {"WeChat group", "WeChat.exe", "家人群", none},
      {"DingTalk conversation", "DingTalk.exe", "赵六", "赵六"},
      {"DingTalk itself", "DingTalk.exe", "钉钉", none},
      {"DingTalk schedule", "DingTalk.exe", "日程", none},
      {"AliWangWang buyer", "AliIM.exe", "买家小刘", "买家小刘"},
      {"AliWangWang itself", "AliIM.exe", "阿里旺旺", none},
      {"AliWangWang tool window", "AliIM.exe", "系统消息", none},
      // Qianniu's reception window shows the seller's own account, never the buyer.
      {"Qianniu reception", "AliWorkbench.exe", "店铺客服", none},
      {"Qianniu workbench", "AliWorkbench.exe", "千牛工作台", none},
      {"unknown program", "notepad.exe", "张三", none},
      {"program name is case-sensitive", "qq.exe", "张三", none},
      {"process not found", "", "张三", none},
      {"empty title", "QQ.exe", "", none},
      {"blank title", "QQ.exe", "   ", none},
  };
  // Each case's name is printed with a failure, so one bad row is easy to find among the many.
  for (const Case& c : cases) {
    EXPECT_EQ(ContactOfChatWindow(c.program, c.title), c.contact) << c.name;
  }
}

}  // namespace
}  // namespace quillo
