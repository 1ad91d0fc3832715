// A text entry delivered into the chat input: the target rule, the keys and their times, the
// send mode, the paste-only and clear-input buttons.
#include <gtest/gtest.h>

#include "../support/chat_desk.h"
#include "delivery/clipboard_formats.h"
#include "delivery/keys.h"
#include "delivery/target_window.h"

namespace quillo {
namespace {

using testing::Entry;

using testing::kChatWindow;
using testing::kDesktopWindow;

const std::vector<Key> kCtrlV{Key::kControl, Key::kV};
// Several lines and a character beyond GBK (an emoji, four GB18030 bytes).
const GbText kLinesAndEmoji = "第一行\r\n第二行" + Utf8ToGb("\xF0\x9F\x98\x80");

class TextDeliveryTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    // Tests index these rows by position: 0 a reply, 1 a file path, 2 the data folder, 3 a link, 4
    // punctuation text, 5 the entry built with the extra argument 1, 6 an empty reply, 7 lines
    // with an emoji.
    Groups({{Entry(0, "您好，请问有什么可以帮您？"),
             Entry(1, DataFolder() + "\\报价单.txt"),
             Entry(2, DataFolder()),
             Entry(3, "https://example.com/页面"),
             Entry(4, "pa+ss^%~(){}[]"),
             Entry(0, "旧条目", 1),
             Entry(0, ""),
             Entry(0, kLinesAndEmoji)}});
    // Row 1 names this file; writing it before start gives the file row's paste a real file to
    // attach.
    WriteFileAtomically(DataFolder() + "\\报价单.txt", "price list");
    Start();
    // The user's own clipboard content, which ExpectUserClipboardBack checks is back after each
    // delivery has used the clipboard for its paste.
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});
    t0 = Desktop().loop.TickCount();
  }
  // Inputs with their times counted from the click.
  std::vector<InputEvent> InputsSinceClick(std::size_t before = 0) { return InputsSince(t0, before); }

  std::uint64_t t0 = 0;
};

// In every mode the paste comes 60 ms after the click and the click returns at 140 ms. Modes 1 and
// 2 press Enter or Ctrl+Enter at 90 ms. Mode 0 leaves the reply unsent in the input.
TEST_F(TextDeliveryTest, EachSendModePastesAt60AndSendsItsKeyAt90ThenRestoresAt140) {
  struct Case {
    int mode;
    std::vector<InputEvent> inputs;
    std::vector<GbText> sent;
    GbText left;
  };
  const GbText reply = "您好，请问有什么可以帮您？";
  const Case cases[] = {
      {0, {{60, kCtrlV, ""}}, {}, reply},
      {1, {{60, kCtrlV, ""}, {90, {Key::kEnter}, ""}}, {reply}, ""},
      {2, {{60, kCtrlV, ""}, {90, {Key::kControl, Key::kEnter}, ""}}, {reply}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case starts from an empty chat that still has its window, so sent messages and leftover
    // text belong to this case only.
    system.chat = {};
    system.chat.window = kChatWindow;
    ChooseSendMode(c.mode);
    const std::size_t before = Desktop().keyboard.Inputs().size();
    t0 = Desktop().loop.TickCount();

    ClickRow(1, 0);

    EXPECT_EQ(InputsSinceClick(before), c.inputs);
    EXPECT_EQ(system.chat.sent, c.sent);
    EXPECT_EQ(system.chat.text, c.left);
    EXPECT_EQ(Desktop().loop.TickCount() - t0, 140u);
    ExpectUserClipboardBack();
  }
}

TEST_F(TextDeliveryTest, ThePasteOffersExactCharactersBesideCodePageBytesAndTheDeliveryMarks) {
  ChooseSendMode(1);
  ClickRow(1, 7);

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{kLinesAndEmoji});
  ASSERT_EQ(system.chat.offeredAtPaste.size(), 1u);
  const ClipboardContent& offered = system.chat.offeredAtPaste[0];
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0].standard, StandardFormat::kUnicodeText);
  // The code-page text has the emoji replaced by '?' and ends in a NUL byte. The explicit length
  // 16 keeps that NUL, which the literal passed alone would cut off.
  EXPECT_EQ(offered[1], (ClipboardFormat{.standard = StandardFormat::kText, .bytes = std::string("第一行\r\n第二行?\0", 16)}));
  EXPECT_EQ(offered[2].name, kExcludeFromMonitorsFormat);
  EXPECT_EQ(offered[3].name, kIncludeInHistoryFormat);
  EXPECT_EQ(offered[2].bytes, std::string(4, '\0'));
  EXPECT_EQ(offered[3].bytes, std::string(4, '\0'));
  ExpectUserClipboardBack();
}

TEST_F(TextDeliveryTest, AnEmptyReplyStillPastesAndPressesTheSendKey) {
  ChooseSendMode(2);
  ClickRow(1, 6);
  EXPECT_EQ(InputsSinceClick(), (std::vector<InputEvent>{{60, kCtrlV, ""}, {90, {Key::kControl, Key::kEnter}, ""}}));
  // An empty reply still offers a code-page text of a single NUL byte.
  EXPECT_EQ(system.chat.offeredAtPaste.at(0).at(1).bytes, std::string(1, '\0'));
}

TEST_F(TextDeliveryTest, RefusedTargetsShowTheirMessageAndLeaveEverythingAlone) {
  struct Case {
    const char* what;
    GbText className;
    bool ownWindow;
    int row;
    std::pair<GbText, GbText> tip;
    bool noWindow = false;  // the lock screen or another secure desktop is shown
  };
  // Each tip is the message with its seconds as text: 3 for the own window, 4 for a refused
  // foreground. An invalid row gives the file message before the target rule is checked, even with
  // Progman in front.
  const Case cases[] = {
      {"own window", "", true, 0, {"请选择输入窗口~", "3"}},
      {"no window in front", "", false, 0, {"请选择输入窗口~", "4"}, true},
      {"Progman", "Progman", false, 0, {"请选择输入窗口~", "4"}},
      {"WorkerW", "WorkerW", false, 1, {"请选择输入窗口~", "4"}},
      {"WTWindow", "WTWindow", false, 4, {"请选择输入窗口~", "4"}},
      {"the system's desktop window", "#32769", false, 0, {"请选择输入窗口~", "4"}},
      {"invalid row, any window", "TXGuiFoundation", false, 5, {"文件不存在！", "3"}},
      {"invalid row before the target rule", "Progman", false, 5, {"文件不存在！", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system.windowClasses[kDesktopWindow] = c.className;
    // Foreground 0 stands for no window. Otherwise the foreground is either the program's own
    // window or the test desktop window carrying this case's class name.
    system.foreground = c.noWindow ? 0 : c.ownWindow ? Desktop().window.OwnWindow() : kDesktopWindow;
    const int writes = system.clipboard.writes;
    const std::size_t inputs = Desktop().keyboard.Inputs().size();

    ClickRow(1, c.row);

    EXPECT_EQ(Tip(), c.tip);
    // Unchanged clipboard-write and input counts show that a refusal touches neither.
    EXPECT_EQ(system.clipboard.writes, writes);
    EXPECT_EQ(Desktop().keyboard.Inputs().size(), inputs);
    // Waiting five seconds outlasts the longest tip here, four seconds, before the next case.
    Desktop().loop.WaitProcessingEvents(5000);
  }
}

TEST_F(TextDeliveryTest, ModifiersTheUserStillHoldsDoNotChangeThePasteOrTheSendKey) {
  // Left Shift, right Ctrl, left Alt, both together: held from the click on the row.
  const std::vector<std::vector<int>> heldSets = {{0xA0}, {0xA3}, {0xA4}, {0xA0, 0xA2}};
  for (std::size_t i = 0; i < heldSets.size(); ++i) {
    SCOPED_TRACE(i);
    // Even passes use Enter and odd ones Ctrl+Enter, so both send keys are tried under held
    // modifiers.
    ChooseSendMode(i % 2 == 0 ? 1 : 2);
    system.heldKeys = heldSets[i];
    ClickRow(1, 0);
    // One more message is sent per pass and the input is emptied each time, so a held key neither
    // blocks nor alters the send.
    EXPECT_EQ(system.chat.sent.size(), i + 1);
    EXPECT_EQ(system.chat.text, "");
    Desktop().loop.WaitProcessingEvents(1000);
  }
  EXPECT_EQ(system.chat.sent.back(), "您好，请问有什么可以帮您？");
}

TEST_F(TextDeliveryTest, ClassNamesOnlyLikeTheDesktopAreTargets) {
  // Names that differ from a refused class by case, a prefix, a suffix or a missing letter are all
  // accepted, so for these the match is exact and case-sensitive.
  for (const GbText name : {"Progman2", "progman", "MyWorkerW", "Progma"}) {
    SCOPED_TRACE(name);
    system.windowClasses[kDesktopWindow] = name;
    system.foreground = kDesktopWindow;
    EXPECT_EQ(CheckTargetWindow(Desktop().window, Desktop().others), TargetRefusal::kNone);
  }
}

TEST_F(TextDeliveryTest, WithoutASelectedRowNothingHappens) {
  // Row 99 lies below the rows, so no row is selected, and the paste-only button then types
  // nothing and shows no tip.
  ClickRow(1, 99);  // below the rows
  program->backend.Click("超级按钮_贴入");
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
}

TEST_F(TextDeliveryTest, PasteOnlyPastesTextAndFilesWithoutSendingAndIgnoresOtherKinds) {
  struct Case {
    int row;
    bool pastes;
  };
  ChooseSendMode(1);
  // Only the text row and the file row paste; the folder, link, punctuation text and row 5 give no
  // input at all.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false},
                       Case{4, false}, Case{5, false}}) {
    SCOPED_TRACE(c.row);
    program->widgets.SetSelection(List(1), c.row);
    const std::size_t before = Desktop().keyboard.Inputs().size();
    const std::uint64_t start = Desktop().loop.TickCount();

    program->backend.Click("超级按钮_贴入");

    // Slicing from this case's first input and shifting each time by its start gives times
    // relative to the button click.
    std::vector<InputEvent> inputs(Desktop().keyboard.Inputs().begin() + before, Desktop().keyboard.Inputs().end());
    for (InputEvent& input : inputs) input.at -= start;
    if (c.pastes) {
      EXPECT_EQ(inputs, (std::vector<InputEvent>{{60, kCtrlV, ""}}));
      EXPECT_EQ(Desktop().loop.TickCount() - start, 140u);
    } else {
      EXPECT_TRUE(inputs.empty());
    }
    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
    EXPECT_TRUE(Desktop().shell.ShellOpens().empty());
  }
  // Even with send mode 1 set, paste only sent nothing here: the reply stays in the input and the
  // file is its one attachment.
  EXPECT_TRUE(system.chat.sent.empty());
  EXPECT_EQ(system.chat.text, "您好，请问有什么可以帮您？");
  EXPECT_EQ(system.chat.attachments, std::vector<GbText>{DataFolder() + "\\报价单.txt"});
  ExpectUserClipboardBack();
}

TEST_F(TextDeliveryTest, PasteOnlyRefusesWithItsOwnMessage) {
  program->widgets.SetSelection(List(1), 0);
  system.foreground = Desktop().window.OwnWindow();
  program->backend.Click("超级按钮_贴入");
  // Paste only has its own refusal message, with 3 seconds for the own window and 4 for the
  // desktop.
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"请选择输入窗口后点击~", "3"}));
  Desktop().loop.WaitProcessingEvents(5000);
  system.foreground = kDesktopWindow;
  program->backend.Click("超级按钮_贴入");
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"请选择输入窗口后点击~", "4"}));
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
}

TEST_F(TextDeliveryTest, DelSelectsAllAndErasesWithOneBackspace30msLaterWithoutEvents) {
  system.chat.text = "写了一半";
  bool eventRan = false;
  // This event falls due at 10 ms, inside the 30 ms wait. Its staying unrun shows the wait does
  // not process events.
  Desktop().loop.Schedule(10, [&] { eventRan = true; });
  program->backend.Click("超级按钮_清除内容");
  EXPECT_EQ(InputsSinceClick(),
            (std::vector<InputEvent>{{0, {Key::kControl, Key::kA}, ""}, {30, {Key::kBackspace}, ""}}));
  EXPECT_FALSE(eventRan);  // a plain sleep
  EXPECT_EQ(system.chat.text, "");
  Desktop().loop.ProcessPendingEvents();  // the event comes due now, while `eventRan` lives
  EXPECT_TRUE(eventRan);

  system.foreground = kDesktopWindow;
  program->backend.Click("超级按钮_清除内容");
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"请选择输入窗口~", "4"}));
  EXPECT_EQ(Desktop().keyboard.Inputs().size(), 2u);
}

TEST_F(TextDeliveryTest, SendModeBoxesExcludeEachOtherAndStoreTheMode) {
  auto stored = [&] { return App().settings.ReadSetting("基本配置", "发送规则", "<none>"); };
  program->backend.Click("选择框_Enter键");
  EXPECT_EQ(App().delivery.CurrentSendMode(), SendMode::kEnter);
  EXPECT_EQ(stored(), "1");
  program->backend.Click("选择框_Ctrl键");
  EXPECT_FALSE(Get("选择框_Enter键").checked);
  EXPECT_EQ(App().delivery.CurrentSendMode(), SendMode::kCtrlEnter);
  EXPECT_EQ(stored(), "2");
  // Clicking the checked Ctrl box again unchecks it, leaving neither box checked and mode 0, paste
  // only.
  program->backend.Click("选择框_Ctrl键");
  EXPECT_EQ(App().delivery.CurrentSendMode(), SendMode::kPasteOnly);
  EXPECT_EQ(stored(), "0");
}

// A stored send mode that is none of the three, as a hand-edited settings file may hold, is
// paste only: neither box is checked and no key follows the paste.
TEST_F(TextDeliveryTest, AnUnknownStoredSendModeIsPasteOnly) {
  for (const char* stored : {"3", "7", "-1"}) {
    SCOPED_TRACE(stored);
    // RestoreSendMode rereads the value just written and sets both boxes from it.
    ASSERT_TRUE(App().settings.WriteSetting("基本配置", "发送规则", stored));
    App().delivery.RestoreSendMode();
    EXPECT_FALSE(Get("选择框_Enter键").checked);
    EXPECT_FALSE(Get("选择框_Ctrl键").checked);
    EXPECT_EQ(App().delivery.CurrentSendMode(), SendMode::kPasteOnly);
    system.chat = {};
    system.chat.window = kChatWindow;
    const std::size_t before = Desktop().keyboard.Inputs().size();
    t0 = Desktop().loop.TickCount();

    ClickRow(1, 0);

    EXPECT_EQ(InputsSinceClick(before), (std::vector<InputEvent>{{60, kCtrlV, ""}}));
    EXPECT_TRUE(system.chat.sent.empty());
  }
}

TEST_F(TextDeliveryTest, ASendModeChangedDuringTheWaitsHoldsForThatDelivery) {
  ChooseSendMode(0);
  // The Enter box is clicked at 70 ms, between the paste at 60 and the send step at 90. The
  // delivery's waits process events and the new mode applies at the send step, so Enter is
  // pressed.
  Desktop().loop.Schedule(70, [&] { program->backend.Click("选择框_Enter键"); });
  ClickRow(1, 0);
  EXPECT_EQ(InputsSinceClick(), (std::vector<InputEvent>{{60, kCtrlV, ""}, {90, {Key::kEnter}, ""}}));
}

}  // namespace
}  // namespace quillo
