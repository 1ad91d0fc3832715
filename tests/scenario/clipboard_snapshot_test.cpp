// The user's clipboard around deliveries: what is saved, what comes back, and when it is busy.
#include <gtest/gtest.h>

#include <string>

#include "../support/chat_desk.h"
#include "delivery/clipboard_formats.h"
#include "delivery/clipboard_snapshot.h"

namespace quillo {
namespace {

class ClipboardSnapshotTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    Groups({{{0, "第一条"}}, {{0, "第二组的回复"}}});
    Start();
    ChooseSendMode(1);
  }
};

// As a browser leaves it: text formats, then registered ones.
ClipboardContent BrowserCopy() {
  return {{13, "", std::string("h\0i\0\0\0", 6)},
          {kTextFormat, "", std::string("hi\0", 3)},
          {0, "HTML Format", "Version:0.9\r\n<b>hi</b>"},
          {16, "", std::string("\x04\x08\0\0", 4)},
          {0, "text/x-moz-url-priv", ""}};
}

TEST_F(ClipboardSnapshotTest, ABrowserCopyComesBackUnderItsNamesInItsOrderWithoutMarks) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();

  ClickRow(1, 0);

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_EQ(system.clipboard.Content(), before);
  EXPECT_EQ(system.clipboard.FindNamed(kExcludeFromMonitorsFormat), nullptr);
}

TEST_F(ClipboardSnapshotTest, RegisteredFormatsAreRestoredByNameNotByTheirOldNumber) {
  const std::uint32_t html = system.clipboard.Register("HTML Format");
  ClipboardSnapshot saved;
  saved.taken = true;
  // Saved where the name had another number, as in an earlier session.
  saved.formats = {{html + 7, "HTML Format", "<i>x</i>"}, {kTextFormat, "", std::string("x\0", 2)}};

  ASSERT_TRUE(RestoreClipboard(Desktop(), saved));

  ASSERT_EQ(system.clipboard.items.size(), 2u);
  EXPECT_EQ(system.clipboard.items[0].id, html);
  EXPECT_EQ(system.clipboard.items[0].bytes, "<i>x</i>");
  EXPECT_EQ(system.clipboard.items[1].id, kTextFormat);
}

TEST_F(ClipboardSnapshotTest, OnlyTheFirst51FormatsAreSavedAndRestored) {
  ClipboardContent many;
  for (int i = 0; i < 60; ++i) many.push_back({0, "Format" + std::to_string(i), std::to_string(i)});
  system.clipboard.Put(many);
  const ClipboardContent all = system.clipboard.Content();

  ClickRow(1, 0);

  EXPECT_EQ(system.clipboard.Content(), ClipboardContent(all.begin(), all.begin() + 51));
}

TEST_F(ClipboardSnapshotTest, AnEmptyClipboardIsEmptyAgainAfterwards) {
  system.clipboard.items.clear();
  ClickRow(1, 0);
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_TRUE(system.clipboard.items.empty());
}

TEST_F(ClipboardSnapshotTest, AnEmptyFormatComesBackAsAnEmptyBlock) {
  system.clipboard.Put({{0, "Empty", ""}, {kTextFormat, "", std::string("t\0", 2)}});
  const ClipboardContent before = system.clipboard.Content();
  ClickRow(1, 0);
  EXPECT_EQ(system.clipboard.Content(), before);
}

TEST_F(ClipboardSnapshotTest, ABusyClipboardAtSaveNeverEndsWithTheUserContentEmptied) {
  system.clipboard.Put(BrowserCopy());
  system.clipboard.heldByAnotherProgram = true;
  Desktop().Schedule(10, [&] { system.clipboard.heldByAnotherProgram = false; });

  ClickRow(1, 0);

  // The delivery went on; with nothing saved, nothing is restored over what is there.
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_FALSE(system.clipboard.items.empty());
  EXPECT_EQ(system.clipboard.Text(), "第一条");
}

TEST_F(ClipboardSnapshotTest, ABusyClipboardAtRestoreLeavesTheDeliveredContent) {
  system.clipboard.Put(BrowserCopy());
  Desktop().Schedule(100, [&] { system.clipboard.heldByAnotherProgram = true; });
  ClickRow(1, 0);
  EXPECT_EQ(system.clipboard.Text(), "第一条");
}

TEST_F(ClipboardSnapshotTest, AClipboardBusyAtTheWritePastesNothingAndKeepsTheUserContent) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();
  // Taken by another program after the save, for longer than the write retries.
  Desktop().Schedule(10, [&] { system.clipboard.heldByAnotherProgram = true; });
  Desktop().Schedule(500, [&] { system.clipboard.heldByAnotherProgram = false; });

  ClickRow(1, 0);
  Desktop().WaitProcessingEvents(600);

  EXPECT_TRUE(system.chat.sent.empty());
  EXPECT_EQ(system.chat.text, "");  // not even the user's own clipboard was pasted
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"剪贴板被占用，未发送~", "3"}));
  EXPECT_EQ(system.clipboard.Content(), before);
}

TEST_F(ClipboardSnapshotTest, QuittingDuringADeliveryLeavesTheUserClipboard) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();
  // "退出程序" from the tray menu while the delivery waits after its Ctrl+V.
  Desktop().Schedule(70, [&] { program->backend.ChooseMenuItem(6); });

  ClickRow(1, 0);

  ASSERT_EQ(Desktop().ExitCode(), 0);
  EXPECT_EQ(Desktop().ClipboardAtExit(), before);
}

TEST_F(ClipboardSnapshotTest, ADeliveryNestedInAnotherLeavesTheUserClipboardOfBeforeTheOuterOne) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();
  std::vector<GbText> clipboardAfterInner;
  // A second click arrives while the outer delivery waits after its Ctrl+V.
  Desktop().Schedule(70, [&] {
    ClickRow(2, 0);
    clipboardAfterInner.push_back(system.clipboard.Text().value_or("<none>"));
  });

  ClickRow(1, 0);

  // The inner delivery ran to its end first: it pasted behind the outer text and sent both,
  // then put back what it found, the outer delivery's text.
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条第二组的回复"});
  EXPECT_EQ(clipboardAfterInner, std::vector<GbText>{"第一条"});
  EXPECT_EQ(system.clipboard.Content(), before);
}

}  // namespace
}  // namespace quillo
