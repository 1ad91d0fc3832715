// Entries that are not text: a file to send, a file to open, a web page, a password.
#include <gtest/gtest.h>

#include "../support/chat_desk.h"
#include "delivery/clipboard_formats.h"

namespace quillo {
namespace {

using testing::Entry;

using testing::kDesktopWindow;

// Web-page entries as a backup made by someone else could hold them; group two has one each,
// then a page written "www." that the shell is given as an http address.
const GbText kNotWebAddresses[] = {"C:\\Windows\\System32\\cmd.exe", "\\\\server\\share\\run.js",
                                   "file:///C:/a.bat", "javascript:alert(1)", "ms-settings:",
                                   " https://a.cn", "www.\\..\\notepad.exe",
                                   "www.x.com\\..\\..\\tool.exe", "https://a.cn\"C:\\tool.exe\""};
constexpr char kWwwPage[] = "WWW.example.com/a";

class EntryKindsTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    file = DataFolder() + "\\报价单.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "price list"));
    std::vector<PhraseEntry> pages;
    for (const GbText& address : kNotWebAddresses) pages.push_back(testing::Entry(3, address));
    pages.push_back(testing::Entry(3, kWwwPage));
    Groups({{Entry(1, file),
             Entry(2, file),
             Entry(2, DataFolder()),
             Entry(3, "https://example.com/页面?a=1"),
             Entry(4, "pa+ss^%~(){}[]密码")},
            pages});
    Start();
    ChooseSendMode(1);
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = std::string("mine\0", 5)}});
  }
  // Row is zero-based and the record one-based, so row 0 is record 1. Field 1 holds the invalid
  // flag, and -1 stands for a store or field that could not be read.
  std::int32_t StoredInvalidFlag(int row) {
    std::optional<RecordStore> store = RecordStore::Open(StorePath(1), true, kDefaultStorePassword);
    EXPECT_TRUE(store && store->GoTo(row + 1));
    return store ? store->ReadInt(1).value_or(-1) : -1;
  }

  GbText file;
};

TEST_F(EntryKindsTest, AnExistingFileIsPastedAsAFileListAndSentThenTheClipboardComesBack) {
  const std::uint64_t start = Desktop().loop.TickCount();
  ClickRow(1, 0);

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"[文件]" + file});
  const ClipboardContent& offered = system.chat.offeredAtPaste.at(0);
  ASSERT_EQ(offered.size(), 3u);
  // The file list is built with its names in the system code page, the `true` flag, and is
  // followed by the mark that keeps monitors away.
  EXPECT_EQ(offered[0], (ClipboardFormat{.standard = StandardFormat::kFileList, .bytes = DropFilesBlock({file}, true)}));
  EXPECT_EQ(offered[1].name, kExcludeFromMonitorsFormat);
  EXPECT_EQ(Desktop().loop.TickCount() - start, 140u);
  EXPECT_EQ(system.clipboard.Text(), "mine");
}

TEST_F(EntryKindsTest, ASystemWithAnotherCodePageGetsTheFileNamesWide) {
  // With 65001 as the code page, the same list is built with wide names, the `false` flag.
  system.ansiCodePage = 65001;
  ClickRow(1, 0);
  EXPECT_EQ(system.chat.offeredAtPaste.at(0).at(0).bytes, DropFilesBlock({file}, false));
}

TEST_F(EntryKindsTest, AMissingFileMarksTheEntryInvalidInStoreAndListAndLaterClicksRefuseAtOnce) {
  struct Case {
    int row;
    const char* message;
  };
  // The file is deleted in the first case, so the second finds it already gone, which is why the
  // delete may fail there.
  for (const Case c : {Case{0, "文件不存在，发送失败！"}, Case{1, "文件不存在，打开失败！"}}) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(DeleteFileAt(file) || c.row == 1);
    const int writes = system.clipboard.writes;

    ClickRow(1, c.row);

    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{c.message, "3"}));
    // Image 5 is the row's invalid mark; the failed click writes no clipboard and opens nothing in
    // the shell.
    EXPECT_EQ(Get("GroupList1").rows[c.row].image, 5);
    EXPECT_EQ(StoredInvalidFlag(c.row), 1);
    EXPECT_EQ(system.clipboard.writes, writes);
    EXPECT_TRUE(Desktop().shell.ShellOpens().empty());

    Desktop().loop.WaitProcessingEvents(5000);
    // A second click on the marked row is refused at once with a shorter tip.
    ClickRow(1, c.row);
    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"文件不存在！", "3"}));
    Desktop().loop.WaitProcessingEvents(5000);
  }
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
}

// The list's rows come from a worker's read of the store; an entry marked invalid before those
// rows arrive is shown so once they do.
TEST_F(EntryKindsTest, AFileFoundMissingBeforeTheListIsFilledShowsInvalidOnceItIs) {
  // Hotkeys are switched on before the restart so F1 works while the list is still empty.
  App().settings.WriteSetting("快捷键", "快捷启用", "开启");
  ASSERT_TRUE(DeleteFileAt(file));
  RestartBeforeTheListFillArrives();
  ASSERT_TRUE(Get("GroupList1").rows.empty());

  program->backend.PressKey(Key::kF1);  // row 0, the file to send
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"文件不存在，发送失败！", "3"}));
  EXPECT_EQ(StoredInvalidFlag(0), 1);

  // Releasing the held posts lets the worker's rows arrive; row 0 must show the invalid mark set
  // before they came.
  Desktop().loop.HoldPosts(false);
  Desktop().loop.ProcessPendingEvents();
  ASSERT_EQ(Get("GroupList1").rows.size(), 5u);
  EXPECT_EQ(Get("GroupList1").rows[0].image, 5);
}

TEST_F(EntryKindsTest, FilesFoldersAndPagesOpenInTheShellWhateverIsInFront) {
  // Opening ignores the foreground window, so the desktop or the program's own window in front
  // does not stop it.
  system.foreground = kDesktopWindow;
  ClickRow(1, 1);
  system.foreground = Desktop().window.OwnWindow();
  ClickRow(1, 2);
  ClickRow(1, 3);

  ASSERT_EQ(Desktop().shell.ShellOpens().size(), 3u);
  EXPECT_EQ(Desktop().shell.ShellOpens()[0].target, file);
  EXPECT_EQ(Desktop().shell.ShellOpens()[1].target, DataFolder());
  EXPECT_EQ(Desktop().shell.ShellOpens()[2].target, "https://example.com/页面?a=1");
  for (const ShellOpenCall& call : Desktop().shell.ShellOpens()) EXPECT_EQ(call.mode, ShowMode::kNormal);
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
}

TEST_F(EntryKindsTest, APasswordIsTypedAsItsOwnCharactersWithNoSendKeyAndNoClipboard) {
  const int writes = system.clipboard.writes;
  ClickRow(1, 4);

  ASSERT_EQ(Desktop().keyboard.Inputs().size(), 1u);
  EXPECT_TRUE(Desktop().keyboard.Inputs()[0].keys.empty());
  // The text arrives as typed characters in one input with no keys, so `+^%~(){}[]` reach the chat
  // literally; no Enter follows and the clipboard is not written.
  EXPECT_EQ(Desktop().keyboard.Inputs()[0].typed, "pa+ss^%~(){}[]密码");
  EXPECT_EQ(system.chat.text, "pa+ss^%~(){}[]密码");
  EXPECT_TRUE(system.chat.sent.empty());
  EXPECT_EQ(system.clipboard.writes, writes);
}

// A backup restored for another user or on another computer: the row stays, nothing is typed.
TEST_F(EntryKindsTest, APasswordProtectedElsewhereIsNotTypedAndTheTipAsksForItAgain) {
  // A vault owner other than this user means the stored password cannot be read here.
  Desktop().vault.owner = "someone@elsewhere";
  ClickRow(1, 4);
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
  EXPECT_EQ(system.chat.text, "");
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"需在本机重新输入密码", "3"}));
}

TEST_F(EntryKindsTest, AStoreThatDoesNotOpenEndsTheDeliverySilently) {
  // With a wrong store password no row's entry can be read, so all five clicks end without input,
  // shell call, clipboard write or tip.
  App().settings.WriteSetting(kStorePasswordSection, kStorePasswordKey, "wrong");
  const int writes = system.clipboard.writes;
  for (int row = 0; row < 5; ++row) ClickRow(1, row);
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
  EXPECT_TRUE(Desktop().shell.ShellOpens().empty());
  EXPECT_EQ(system.clipboard.writes, writes);
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
}

TEST_F(EntryKindsTest, OnlyWebAddressesAreHandedToTheShell) {
  for (int row = 0; row < static_cast<int>(std::size(kNotWebAddresses)); ++row) {
    SCOPED_TRACE(row);
    ClickRow(2, row);
    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{"网址无效，打开失败！", "3"}));
    Desktop().loop.WaitProcessingEvents(5000);
  }
  EXPECT_TRUE(Desktop().shell.ShellOpens().empty());

  ClickRow(2, static_cast<int>(std::size(kNotWebAddresses)));
  ASSERT_EQ(Desktop().shell.ShellOpens().size(), 1u);
  EXPECT_EQ(Desktop().shell.ShellOpens()[0].target, std::string("http://") + kWwwPage);
}

}  // namespace
}  // namespace quillo
