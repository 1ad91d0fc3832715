// Placeholders filled when a reply goes out, for the chat window in front: by a click, F1 and
// batch send, in the hover tip, and the editor's line that lists them.
#include <gtest/gtest.h>

#include "../support/chat_desk.h"
#include "phrases/placeholders.h"

namespace quillo {
namespace {

using testing::Entry;
using testing::kChatWindow;

// The chat window's rectangle is the same in every case; only its title and program change.
constexpr Rect kChatPlace{100, 50, 700, 600};

class ReplyPlaceholdersTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    // Group one holds a reply with a fallback after the bar, a clipboard reply, a clock reply and
    // a kind-4 entry; group two holds two replies with fallbacks and the same kind-4 entry, which
    // the batch test sends last.
    Groups({{Entry(0, "{对方|亲}您好"), Entry(0, "单号：{剪贴板}"), Entry(0, "今天是{日期}{星期}，{时间}"),
             Entry(4, "{对方}pw")},
            {Entry(0, "{对方|亲}您好"), Entry(0, "{对方|亲}再见"), Entry(4, "{对方}pw")}});
    Start();
    ChooseSendMode(1);
    InFront("张三", "QQ.exe");
    // Plain text on the clipboard fills the clipboard placeholder, and the local time set next
    // fills the clock placeholders.
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});
    Desktop().loop.SetLocalTime({2026, 12, 13, 14, 5, 0});
  }
  void InFront(const GbText& title, const GbText& program) {
    // Registers the front chat under kChatWindow, replacing the previous title and program.
    system.windows[kChatWindow] = {title, program, kChatPlace};
  }
  const Control& Balloon() { return Get("气球提示框_文本提示"); }
};

TEST_F(ReplyPlaceholdersTest, AClickSendsTheReplyFilledForTheChatInFront) {
  struct Case {
    const char* name;
    const char* title;
    const char* program;
    int row;
    GbText sent;
  };
  // The name placeholder takes the window title, but falls back to the text after the bar when the
  // title is the program's own name or the program's titles are not taken as names.
  const Case cases[] = {
      {"a chat with 张三", "张三", "QQ.exe", 0, "张三您好"},
      {"a window titled with the program's name", "QQ", "QQ.exe", 0, "亲您好"},
      {"a program whose titles name nobody", "店铺客服", "AliWorkbench.exe", 0, "亲您好"},
      {"the user's copied text", "张三", "QQ.exe", 1, "单号：user text"},
      {"the clock", "张三", "QQ.exe", 2, "今天是2026-12-13星期日，14:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system.chat.sent.clear();
    InFront(c.title, c.program);
    ClickRow(1, c.row);
    EXPECT_EQ(system.chat.sent, std::vector<GbText>{c.sent});
    // ExpectUserClipboardBack checks that the user's clipboard is restored after each send.
    ExpectUserClipboardBack();
  }
}

TEST_F(ReplyPlaceholdersTest, TheCopiedTextComesFromTheDeliverysOwnSnapshotInItsExactCharacters) {
  const GbText smile = Utf8ToGb("\xF0\x9F\x98\x8A");
  const std::u16string units = ToUtf16("订单" + smile);
  std::string bytes;
  // Each UTF-16 unit is written low byte first, and two zero bytes end the text; the plain-text
  // format holds only "?", so the sent text shows that the Unicode form was read.
  for (char16_t unit : units) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  bytes.append(2, '\0');
  system.clipboard.Put({{.standard = StandardFormat::kUnicodeText, .bytes = bytes},
                        {.standard = StandardFormat::kText, .bytes = "?"}});
  const int readsBefore = Desktop().clipboard.Reads();

  ClickRow(1, 1);

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"单号：订单" + smile});
  EXPECT_EQ(Desktop().clipboard.Reads() - readsBefore, 1);  // the snapshot's, no second read
}

TEST_F(ReplyPlaceholdersTest, F1AndEachEntryOfABatchAreFilledWhenTheyAreSent) {
  program->backend.Click("选择框_快捷键");
  // Once shortcuts are ticked, FunctionKey(0) sends the first reply of group one.
  program->backend.PressKey(FunctionKey(0));
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"张三您好"});

  system.chat.sent.clear();
  program->backend.ChooseItem("组合框4", 1);
  program->backend.Click("选择框_妙语连珠");
  program->backend.Click("超级按钮_聊二");
  // The second entry goes at 300 ms: by then the user has switched to 李四's chat.
  Desktop().loop.Schedule(150, [this] { InFront("李四", "QQ.exe"); });
  program->backend.Click("超级按钮_妙语连珠");
  EXPECT_EQ(system.chat.sent, (std::vector<GbText>{"张三您好", "李四再见"}));
  EXPECT_EQ(Desktop().keyboard.Inputs().back().typed, "{对方}pw");  // passwords are not filled
}

TEST_F(ReplyPlaceholdersTest, TheHoverTipShowsTheReplyFilledForTheWindowInFront) {
  struct Case {
    const char* title;
    int row;
    GbText shown;
  };
  const Case cases[] = {{"张三", 0, "张三您好"}, {"QQ", 0, "亲您好"}, {"张三", 1, "单号：user text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    InFront(c.title, "QQ.exe");
    program->backend.MoveMouse("GroupList1", 20, 3 * 27 + 13);  // off to another row first
    // Rows are 27 px high, so y = row * 27 + 13 is a row's middle; visiting row 3 first makes each
    // case a fresh hover.
    program->backend.MoveMouse("GroupList1", 20, c.row * 27 + 13);
    EXPECT_EQ(Balloon().caption, c.shown);
  }
}

TEST_F(ReplyPlaceholdersTest, TheEditorNamesEveryPlaceholderUnderTheReplyAndOnlyForReplies) {
  program->backend.Click("超级按钮_编辑");
  const Control& hint = Get("标签_占位符");
  for (std::string_view name : PlaceholderNames()) {
    EXPECT_NE(hint.caption.find("{" + GbText(name)), GbText::npos) << GbToUtf8(name);
  }
  const Control& reply = Get("编辑框_快回语录");
  // The hint must sit at or below the bottom edge of the reply edit box.
  EXPECT_GE(hint.place.top, reply.place.top + reply.place.height);
  EXPECT_TRUE(hint.visible);
  // Item 3 of 组合框_功能 hides the hint, and item 0 shows it again.
  program->backend.ChooseItem("组合框_功能", 3);
  EXPECT_FALSE(Get("标签_占位符").visible);
  program->backend.ChooseItem("组合框_功能", 0);
  EXPECT_TRUE(Get("标签_占位符").visible);
}

}  // namespace
}  // namespace quillo
