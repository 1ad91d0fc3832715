// The user's clipboard around deliveries: what is saved, what comes back, and when it is busy.
#include <gtest/gtest.h>

#include <string>

#include "../support/chat_desk.h"
#include "delivery/clipboard_formats.h"
#include "core/backends/clipboard_reading.h"
#include "core/storage/diagnostic_log.h"
#include "delivery/clipboard_snapshot.h"

namespace quillo {
namespace {

using testing::Entry;

class ClipboardSnapshotTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    Groups({{Entry(0, "第一条")}, {Entry(0, "第二组的回复")}});
    Start();
    ChooseSendMode(1);
  }
  // `content` as a restore leaves it: followed by the marks that keep it out of clipboard
  // history and the cloud clipboard.
  ClipboardContent Restored(ClipboardContent content) {
    for (const char* name : {kIncludeInHistoryFormat, kUploadToCloudFormat}) {
      content.push_back({.name = name, .bytes = std::string(4, '\0')});
    }
    return content;
  }
};

// As a browser leaves it: text formats, then registered ones.
ClipboardContent BrowserCopy() {
  return {{.standard = StandardFormat::kUnicodeText, .bytes = std::string("h\0i\0\0\0", 6)},
          {.standard = StandardFormat::kText, .bytes = std::string("hi\0", 3)},
          {.name = "HTML Format", .bytes = "Version:0.9\r\n<b>hi</b>"},
          {.id = 16, .bytes = std::string("\x04\x08\0\0", 4)},
          {.name = "text/x-moz-url-priv", .bytes = ""}};
}

TEST_F(ClipboardSnapshotTest, ABrowserCopyComesBackUnderItsNamesInItsOrderWithoutDeliveryMarks) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();

  ClickRow(1, 0);

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_EQ(system.clipboard.Content(), Restored(before));
  EXPECT_EQ(system.clipboard.FindNamed(kExcludeFromMonitorsFormat), nullptr);
}

TEST_F(ClipboardSnapshotTest, ARestoreIsNotRecordedAgainByHistoryOrTheCloudClipboard) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent browser = system.clipboard.Content();
  // The user's program allowed history; the restore says no, once.
  ClipboardContent copy = BrowserCopy();
  copy.insert(copy.begin() + 2, {.name = kIncludeInHistoryFormat, .bytes = std::string("\1\0\0\0", 4)});
  system.clipboard.Put(copy);

  ClickRow(1, 0);

  EXPECT_EQ(system.clipboard.Content(), Restored(browser));
}

TEST_F(ClipboardSnapshotTest, RegisteredFormatsAreRestoredByNameNotByTheirOldNumber) {
  const std::uint32_t html = system.clipboard.Register("HTML Format");
  ClipboardSnapshot saved;
  saved.taken = true;
  // Saved where the name had another number, as in an earlier session.
  saved.formats = {{.id = html + 7, .name = "HTML Format", .bytes = "<i>x</i>"},
                   {.standard = StandardFormat::kText, .bytes = std::string("x\0", 2)}};

  ASSERT_TRUE(RestoreClipboard(Desktop().clipboard, saved));

  ASSERT_EQ(system.clipboard.items.size(), 4u);  // with the two restore marks
  EXPECT_EQ(system.clipboard.items[0].id, html);
  EXPECT_EQ(system.clipboard.items[0].bytes, "<i>x</i>");
  EXPECT_EQ(system.clipboard.items[1].id, HeadlessClipboard::IdOf(StandardFormat::kText));
}

TEST_F(ClipboardSnapshotTest, OnlyTheFirst51FormatsAreSavedAndRestored) {
  ClipboardContent many;
  for (int i = 0; i < 60; ++i) many.push_back({.name = "Format" + std::to_string(i), .bytes = std::to_string(i)});
  system.clipboard.Put(many);
  const ClipboardContent all = system.clipboard.Content();

  ClickRow(1, 0);

  EXPECT_EQ(system.clipboard.Content(), Restored(ClipboardContent(all.begin(), all.begin() + 51)));
}

GbText NewestLogLine() {
  const std::vector<GbText> lines = RecentFailures();
  return lines.empty() ? GbText() : lines.back();
}

TEST_F(ClipboardSnapshotTest, AnOwnerThatRendersSlowlyIsAskedOnlyUntilTheTimeBudgetIsSpent) {
  system.clipboard.Put(BrowserCopy());
  system.clipboard.items[1].renderMs = 350;  // past the budget: what follows is not asked for
  system.clipboard.items[2].renderMs = 5000;
  const ClipboardContent before = system.clipboard.Content();
  const std::uint64_t start = Desktop().loop.TickCount();

  ClickRow(1, 0);

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_EQ(Desktop().loop.TickCount() - start, 140u + 350u);
  EXPECT_EQ(system.clipboard.Content(), Restored({before[0], before[1]}));
  EXPECT_NE(NewestLogLine().find("保存用户的剪贴板: 读取超过 300 毫秒，只保存了前 2 个格式"), GbText::npos)
      << GbToUtf8(NewestLogLine());
}

TEST_F(ClipboardSnapshotTest, FormatsPastTheByteBudgetAreLeftToTheSystem) {
  ClipboardContent copy = BrowserCopy();
  copy[2].bytes = std::string(kClipboardReadBytes - 8, 'x');  // with the 9 bytes before: one over
  system.clipboard.Put(copy);
  const ClipboardContent before = system.clipboard.Content();

  ClickRow(1, 0);

  EXPECT_EQ(system.clipboard.Content(), Restored({before[0], before[1]}));
  EXPECT_NE(NewestLogLine().find("数据超过 32 MB，只保存了前 2 个格式"), GbText::npos)
      << GbToUtf8(NewestLogLine());
}

TEST_F(ClipboardSnapshotTest, OleFormatsAreNeitherAskedForNorPutBack) {
  // An office program's copy: every OLE format would take its owner a second to render.
  ClipboardContent copy = {{.name = "DataObject", .bytes = "ptr"},
                           {.standard = StandardFormat::kUnicodeText, .bytes = std::string("h\0i\0\0\0", 6)},
                           {.name = "Ole Private Data", .bytes = "ptr"},
                           {.name = "Object Descriptor", .bytes = "od"},
                           {.name = "Rich Text Format", .bytes = "{\\rtf1 hi}"},
                           {.name = "Link Source Descriptor", .bytes = "lsd"},
                           {.name = "Embed Source", .bytes = "es"},
                           {.name = "Link Source", .bytes = "ls"},
                           {.standard = StandardFormat::kText, .bytes = std::string("hi\0", 3)}};
  system.clipboard.Put(copy);
  for (HeadlessClipboard::Item& item : system.clipboard.items) {
    if (IsObjectLinkingFormat(system.clipboard.NameOf(item.id))) item.renderMs = 1000;
  }
  const ClipboardContent before = system.clipboard.Content();
  const std::uint64_t start = Desktop().loop.TickCount();

  ClickRow(1, 0);

  EXPECT_EQ(Desktop().loop.TickCount() - start, 140u);
  EXPECT_EQ(system.clipboard.Content(), Restored({before[1], before[4], before[8]}));
}

TEST_F(ClipboardSnapshotTest, AnEmptyClipboardIsEmptyAgainAfterwards) {
  system.clipboard.items.clear();
  ClickRow(1, 0);
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_TRUE(system.clipboard.items.empty());
}

TEST_F(ClipboardSnapshotTest, AnEmptyFormatComesBackAsAnEmptyBlock) {
  system.clipboard.Put(
      {{.name = "Empty", .bytes = ""}, {.standard = StandardFormat::kText, .bytes = std::string("t\0", 2)}});
  const ClipboardContent before = system.clipboard.Content();
  ClickRow(1, 0);
  EXPECT_EQ(system.clipboard.Content(), Restored(before));
}

TEST_F(ClipboardSnapshotTest, ABusyClipboardAtSaveNeverEndsWithTheUserContentEmptied) {
  system.clipboard.Put(BrowserCopy());
  system.clipboard.heldByAnotherProgram = true;
  Desktop().loop.Schedule(10, [&] { system.clipboard.heldByAnotherProgram = false; });

  ClickRow(1, 0);

  // The delivery went on; with nothing saved, nothing is restored over what is there.
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条"});
  EXPECT_FALSE(system.clipboard.items.empty());
  EXPECT_EQ(system.clipboard.Text(), "第一条");
}

TEST_F(ClipboardSnapshotTest, ABusyClipboardAtRestoreLeavesTheDeliveredContent) {
  system.clipboard.Put(BrowserCopy());
  Desktop().loop.Schedule(100, [&] { system.clipboard.heldByAnotherProgram = true; });
  ClickRow(1, 0);
  EXPECT_EQ(system.clipboard.Text(), "第一条");
}

TEST_F(ClipboardSnapshotTest, AClipboardBusyAtTheWritePastesNothingAndKeepsTheUserContent) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();
  // Taken by another program after the save, for longer than the write retries.
  Desktop().loop.Schedule(10, [&] { system.clipboard.heldByAnotherProgram = true; });
  Desktop().loop.Schedule(500, [&] { system.clipboard.heldByAnotherProgram = false; });

  ClickRow(1, 0);
  Desktop().loop.WaitProcessingEvents(600);

  EXPECT_TRUE(system.chat.sent.empty());
  EXPECT_EQ(system.chat.text, "");  // not even the user's own clipboard was pasted
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"剪贴板被占用，未发送~", "3"}));
  EXPECT_EQ(system.clipboard.Content(), before);
}

TEST_F(ClipboardSnapshotTest, QuittingDuringADeliveryLeavesTheUserClipboard) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();
  // "退出程序" from the tray menu while the delivery waits after its Ctrl+V.
  Desktop().loop.Schedule(70, [&] { program->backend.ChooseMenuItem(kTrayExit); });

  ClickRow(1, 0);

  ASSERT_EQ(Desktop().window.ExitCode(), 0);
  EXPECT_EQ(Desktop().window.ClipboardAtExit(), Restored(before));
}

TEST_F(ClipboardSnapshotTest, ADeliveryNestedInAnotherLeavesTheUserClipboardOfBeforeTheOuterOne) {
  system.clipboard.Put(BrowserCopy());
  const ClipboardContent before = system.clipboard.Content();
  std::vector<GbText> clipboardAfterInner;
  // A second click arrives while the outer delivery waits after its Ctrl+V.
  Desktop().loop.Schedule(70, [&] {
    ClickRow(2, 0);
    clipboardAfterInner.push_back(system.clipboard.Text().value_or("<none>"));
  });

  ClickRow(1, 0);

  // The inner delivery ran to its end first: it pasted behind the outer text and sent both,
  // then put back what it found, the outer delivery's text.
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"第一条第二组的回复"});
  EXPECT_EQ(clipboardAfterInner, std::vector<GbText>{"第一条"});
  EXPECT_EQ(system.clipboard.Content(), Restored(before));
}

}  // namespace
}  // namespace quillo
