// A delivery waits for the chat program to read its paste before it sends and puts the user's
// clipboard back; a chat that never reads gets nothing sent. A chat program running at a higher
// integrity level is refused before anything is touched.
#include <gtest/gtest.h>

#include "../support/chat_desk.h"
#include "delivery/target_window.h"

namespace quillo {
namespace {

using testing::Entry;

using testing::kChatWindow;

const std::vector<Key> kCtrlV{Key::kControl, Key::kV};
const std::vector<Key> kEnter{Key::kEnter};
constexpr int kNever = HeadlessChatInput::kNeverPastes;
const GbText kReply = "您好，请问有什么可以帮您？";
const std::pair<GbText, GbText> kNotReadTip{"聊天窗口没有接收粘贴，未发送任何内容~", "3"};

class PasteReadTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    Groups({{Entry(0, kReply), Entry(1, DataFolder() + "\\报价单.txt"), Entry(4, "secret")},
            {Entry(0, "一"), Entry(0, "二"), Entry(0, "三"), Entry(0, "四"), Entry(0, "五")}});
    WriteFileAtomically(DataFolder() + "\\报价单.txt", "price list");
    Start();
    ChooseSendMode(1);
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});
  }
  // Clicks the row and returns the inputs with their times counted from the click.
  std::vector<InputEvent> ClickAndRecord(int group, int row) {
    const std::size_t before = Desktop().keyboard.Inputs().size();
    t0 = Desktop().loop.TickCount();
    ClickRow(group, row);
    return InputsSince(t0, before);
  }

  std::uint64_t t0 = 0;
};

TEST_F(PasteReadTest, TheSendKeyAndTheRestoreFollowTheChatsRead) {
  struct Case {
    const char* name;
    int chatDelayMs;
    std::uint32_t clipboardManager;
    std::vector<InputEvent> inputs;
    std::vector<GbText> sent;
    GbText left;  // in the chat's input afterwards
    std::uint64_t restoredAt;
    std::pair<GbText, GbText> tip;
  };
  const Case cases[] = {
      // Ctrl+V 60 ms after the click; read by the written send time: the written times hold.
      {"reads at once", 0, 0, {{60, kCtrlV, ""}, {90, kEnter, ""}}, {kReply}, "", 140, {}},
      {"reads after 10 ms", 10, 0, {{60, kCtrlV, ""}, {90, kEnter, ""}}, {kReply}, "", 140, {}},
      {"reads after 50 ms", 50, 0, {{60, kCtrlV, ""}, {110, kEnter, ""}}, {kReply}, "", 160, {}},
      // Later: the send key right after the read, the restore 50 ms after it.
      {"reads after 300 ms", 300, 0, {{60, kCtrlV, ""}, {360, kEnter, ""}}, {kReply}, "", 410, {}},
      // A clipboard manager reading at once is not the chat.
      {"a manager reads at once, the chat after 300 ms", 300, 777,
       {{60, kCtrlV, ""}, {360, kEnter, ""}}, {kReply}, "", 410, {}},
      // A chat that looks at every copy reads it before its paste: that read is not the paste.
      {"the chat looks at the copy at once and pastes after 300 ms", 300, 4000,
       {{60, kCtrlV, ""}, {360, kEnter, ""}}, {kReply}, "", 410, {}},
      // Past the 2 s bound: the user's clipboard back, no send key, the tip.
      {"never reads", kNever, 0, {{60, kCtrlV, ""}}, {}, "", 2060, kNotReadTip},
      {"never reads, a manager at once", kNever, 777, {{60, kCtrlV, ""}}, {}, "", 2060, kNotReadTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system.chat = {};
    system.chat.window = kChatWindow;
    system.chat.pasteDelayMs = c.chatDelayMs;
    system.clipboardManager = c.clipboardManager;
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});
    EXPECT_EQ(ClickAndRecord(1, 0), c.inputs);

    EXPECT_EQ(system.chat.sent, c.sent);
    EXPECT_EQ(system.chat.text, c.left);
    // Whatever the chat pasted, it was the reply and never the user's text.
    for (const ClipboardContent& offered : system.chat.offeredAtPaste) {
      EXPECT_NE(offered.front().bytes, "user text");
    }
    EXPECT_EQ(Desktop().loop.TickCount() - t0, c.restoredAt);  // the restore ends the delivery
    ExpectUserClipboardBack();
    EXPECT_EQ(Tip(), c.tip);
    Desktop().loop.WaitProcessingEvents(5000);  // the tip goes
  }
}

TEST_F(PasteReadTest, TheChatsPasteCountsWhicheverOfItsProcessesReadsIt) {
  using Reader = HeadlessChatInput::Reader;
  struct Case {
    const char* name;
    Reader reader;
    std::uint32_t frameHost;  // not 0: a Store app, framed by this process
  };
  const Case cases[] = {
      {"its window's process", Reader::kOwnProcess, 0},
      {"a helper process it started", Reader::kHelperProcess, 0},
      {"without a window", Reader::kWithoutWindow, 0},
      {"a Store app in its frame", Reader::kOwnProcess, 9000},
      {"a Store app's helper", Reader::kHelperProcess, 9000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system.chat = {};
    system.chat.window = kChatWindow;
    system.chat.reader = c.reader;
    system.chat.frameHostProcess = c.frameHost;
    system.chat.pasteDelayMs = 300;
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});

    EXPECT_EQ(ClickAndRecord(1, 0), (std::vector<InputEvent>{{60, kCtrlV, ""}, {360, kEnter, ""}}));
    EXPECT_EQ(system.chat.sent, std::vector<GbText>{kReply});
    EXPECT_EQ(Desktop().loop.TickCount() - t0, 410u);
    ExpectUserClipboardBack();
    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
  }
}

TEST_F(PasteReadTest, AnotherProgramsReadAfterCtrlVIsNotTheChatsPaste) {
  system.processes.push_back({777, 1});  // a clipboard manager, started by the system
  system.chat.pasteDelayMs = kNever;
  std::vector<bool> managerGotData;
  Desktop().loop.Schedule(70, [&] {  // after Ctrl+V (60 ms)
    managerGotData.push_back(system.clipboard.Read(HeadlessClipboard::IdOf(StandardFormat::kUnicodeText), 777));
  });

  ClickRow(1, 0);

  EXPECT_EQ(managerGotData, std::vector<bool>{false});
  EXPECT_TRUE(system.chat.sent.empty());
  EXPECT_EQ(Tip(), kNotReadTip);
  ExpectUserClipboardBack();
}

TEST_F(PasteReadTest, ALateReadOfAFileOrAPasteOnlyWaitsTooAndTheBoundIsASetting) {
  system.chat.pasteDelayMs = 300;
  EXPECT_EQ(ClickAndRecord(1, 1), (std::vector<InputEvent>{{60, kCtrlV, ""}, {360, kEnter, ""}}));
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"[文件]" + DataFolder() + "\\报价单.txt"});
  ExpectUserClipboardBack();

  // "<" pastes without sending: it waits for the read all the same before the restore.
  program->widgets.SetSelection(List(1), 0);
  t0 = Desktop().loop.TickCount();
  program->backend.Click("超级按钮_贴入");
  EXPECT_EQ(system.chat.text, kReply);
  EXPECT_EQ(Desktop().loop.TickCount() - t0, 410u);
  ExpectUserClipboardBack();

  // A stored bound of 500 ms: a chat that never reads has its paste taken back at 560.
  ASSERT_TRUE(App().settings.WriteSetting("基本配置", "粘贴读取时限", "500"));
  App().delivery.RestoreSendMode();
  system.chat.pasteDelayMs = kNever;
  t0 = Desktop().loop.TickCount();
  ClickRow(1, 0);
  EXPECT_EQ(Desktop().loop.TickCount() - t0, 560u);
  EXPECT_EQ(Tip(), kNotReadTip);
  // A value that makes no sense (no wait at all) gives the 2 s again.
  ASSERT_TRUE(App().settings.WriteSetting("基本配置", "粘贴读取时限", "0"));
  App().delivery.RestoreSendMode();
  system.chat.queued.clear();
  t0 = Desktop().loop.TickCount();
  ClickRow(1, 0);
  EXPECT_EQ(Desktop().loop.TickCount() - t0, 2060u);
}

TEST_F(PasteReadTest, ADeliveryNestedInAnotherWaitsForItsOwnRead) {
  system.chat.pasteDelayMs = 10;
  // A second click after the outer Ctrl+V (60 ms) and before the chat reads it (70 ms): the
  // inner delivery saves the outer one's content while it is still a promise.
  std::vector<GbText> clipboardAfterInner;
  Desktop().loop.Schedule(65, [&] {
    ClickRow(2, 0);
    clipboardAfterInner.push_back(system.clipboard.Text().value_or("<none>"));
  });

  ClickRow(1, 0);

  // The inner one pasted behind the outer text, sent both and put back the outer text; nothing
  // waited for the bound.
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{kReply + "一"});
  EXPECT_EQ(clipboardAfterInner, std::vector<GbText>{kReply});
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
  ExpectUserClipboardBack();
}

TEST_F(PasteReadTest, ABatchWaitsForEachReadAndEndsAtAPasteTheChatNeverTook) {
  program->backend.ChooseItem("组合框4", 1);
  program->backend.Click("选择框_妙语连珠");
  program->backend.Click("超级按钮_聊二");
  system.chat.nextPasteDelaysMs = {0, 0, 300, 0, 0};

  program->backend.Click("超级按钮_妙语连珠");

  EXPECT_EQ(system.chat.sent, (std::vector<GbText>{"一", "二", "三", "四", "五"}));
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
  ExpectUserClipboardBack();

  // Now the third paste is never taken: the rest of the batch is not pasted behind it.
  system.chat = {};
  system.chat.window = kChatWindow;
  system.chat.nextPasteDelaysMs = {0, 0, kNever};
  const std::size_t before = Desktop().keyboard.Inputs().size();
  program->backend.Click("超级按钮_妙语连珠");
  EXPECT_EQ(system.chat.sent, (std::vector<GbText>{"一", "二"}));
  EXPECT_EQ(Desktop().keyboard.Inputs().size() - before, 5u);  // Ctrl+V, Enter, Ctrl+V, Enter, Ctrl+V
  EXPECT_EQ(Tip(), kNotReadTip);
  EXPECT_TRUE(Get("超级按钮_妙语连珠").visible);
  ExpectUserClipboardBack();
}

TEST_F(PasteReadTest, AChatProgramRunningAsAdministratorIsRefusedWithNothingTouched) {
  system.elevatedWindows.insert(kChatWindow);
  program->backend.Click("选择框_快捷键");
  const ClipboardContent before = system.clipboard.Content();
  const int writes = system.clipboard.writes;
  const std::size_t inputs = Desktop().keyboard.Inputs().size();
  const std::pair<GbText, GbText> tip{kElevatedTargetTip, "3"};

  for (int row : {0, 1, 2}) {  // a reply, a file, a password
    SCOPED_TRACE(row);
    ClickRow(1, row);
    EXPECT_EQ(Tip(), tip);
  }
  program->backend.PressKey(Key::kF1);
  EXPECT_EQ(Tip(), tip);
  program->backend.Click("超级按钮_清除内容");  // "Del"
  EXPECT_EQ(Tip(), tip);

  EXPECT_EQ(Desktop().keyboard.Inputs().size(), inputs);
  EXPECT_EQ(system.clipboard.writes, writes);
  EXPECT_EQ(system.clipboard.Content(), before);
}

}  // namespace
}  // namespace quillo
