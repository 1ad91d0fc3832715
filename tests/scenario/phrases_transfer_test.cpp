/*
 * Scenario tests for exporting a group to a CSV file and importing one back. A round trip keeps
 * every field and the order, and passwords leave in the clear only when the box is ticked. An
 * import into a group that has entries asks whether to add or replace, and a file that cannot be
 * read changes nothing. Export and Import answer the file dialog, and Import also answers the
 * question, before clicking the group's button. Import then joins the worker threads so the
 * reading has finished before the checks. RowsShown joins each row's image, text and hover text so
 * that whole lists can be compared at once.
 */
#include "phrases_fixture.h"

#include "phrases/entry_text.h"
#include "phrases/password_content.h"

namespace quillo {
namespace {

using testing::Reply;

const GbText kEmoji = "\x94\x39\xFC\x36";              // U+1F600
const GbText kExtensionB = Utf8ToGb("\xF0\xA0\x80\x80");  // U+20000, beyond GBK

class GroupTransferTest : public testing::PhrasesTest {
 protected:
  GbText CsvPath(std::string_view name) const { return temp.Path() + "\\" + GbText(name); }
  void Export(int group, const GbText& path) {
    desktop().dialogs.AnswerNextFileDialog(path);
    user().Click(group == 1 ? "超级按钮_导出一" : group == 2 ? "超级按钮_导出二" : "超级按钮_导出三");
  }
  // Clicks the group's import button, chooses `path` and lets the file's reading end.
  void Import(int group, const GbText& path, Answer answer = Answer::kCancel) {
    desktop().dialogs.AnswerNextFileDialog(path);
    desktop().dialogs.AnswerNextQuestion(answer);
    user().Click(group == 1 ? "超级按钮_导入一" : group == 2 ? "超级按钮_导入二" : "超级按钮_导入三");
    desktop().loop.JoinWorkers();
  }
  void WriteFile(const GbText& path, std::string_view bytes) { ASSERT_TRUE(WriteFileAtomically(path, bytes)); }
  std::string FileBytes(const GbText& path) { return ReadWholeFile(path).value_or("<none>"); }
  // Each row of the group's list as its image, its text and its hover text.
  std::vector<std::string> RowsShown(int group) {
    std::vector<std::string> rows;
    for (const ListRow& row : Rows(group)) {
      rows.push_back(std::to_string(row.image) + "|" + row.comment + "|" + row.displayText);
    }
    return rows;
  }
};

TEST_F(GroupTransferTest, AGroupExportedAndImportedIntoAnotherKeepsEveryEntryAndItsOrder) {
  EnableAllGroups();
  const std::vector<PhraseEntry> entries = {
      {0, kTextReply, "多行", "第一行\r\n第二行, \"引号\"\r\n"},
      {0, kTextReply, "表情" + kEmoji, kEmoji + kExtensionB},
      {1, kSendFile, "发送：报价.xlsx", "D:\\资料\\报价.xlsx"},
      {0, kOpenWebPage, "网页：www.a.cn", "www.a.cn"},
      {0, kPasswordInput, "密码：a******z", "a,\"z"},
  };
  WriteStore(1, entries);
  Start();
  user().Click("超级按钮_设置");
  // Ticking the box makes the export write password contents in the clear.
  user().Click("选择框_明文密码");
  Export(1, CsvPath("聊天.csv"));
  EXPECT_EQ(TakeTip(), "OK 已导出 5 条 5");
  // The dialog proposes the group's name as the file name.
  EXPECT_EQ(desktop().dialogs.FileDialogInitialPaths().back(), "聊 天.csv");
  EXPECT_TRUE(FileBytes(CsvPath("聊天.csv")).starts_with("\xEF\xBB\xBF"));

  Import(2, CsvPath("聊天.csv"));
  EXPECT_EQ(TakeTip(), "OK 已导入 5 条 5");
  EXPECT_TRUE(desktop().dialogs.Questions().empty());  // an empty group has nothing to replace
  // The password went out in the clear and came back protected, as the editor stores it.
  const std::vector<PhraseEntry> first = ReadStore(1), second = ReadStore(2);
  ASSERT_EQ(second.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind != kPasswordInput) {
      EXPECT_EQ(second[i], entries[i]);
      continue;
    }
    EXPECT_TRUE(IsProtectedPassword(second[i].content));
    EXPECT_EQ(ClearPassword(desktop().vault, second[i].content), entries[i].content);
    EXPECT_EQ(second[i].comment, first[i].comment);
  }
  EXPECT_EQ(RowsShown(2), RowsShown(1));

  // The same entries make the same file, whichever group they came from.
  Export(2, CsvPath("售前.csv"));
  std::string again = FileBytes(CsvPath("售前.csv"));
  // The file names its group, so replacing each 售 前 with 聊 天 must give the first file byte for
  // byte.
  for (std::size_t at; (at = again.find(GbToUtf8("售 前"))) != std::string::npos;) {
    again.replace(at, GbToUtf8("售 前").size(), GbToUtf8("聊 天"));
  }
  EXPECT_EQ(again, FileBytes(CsvPath("聊天.csv")));
}

TEST_F(GroupTransferTest, PasswordsLeaveWithoutTheirContentUnlessTheBoxIsTicked) {
  WriteStore(1, {Reply("hi"), {0, kPasswordInput, "密码：s******t", "secret"}});
  Start();
  Export(1, CsvPath("a.csv"));
  // Without the box, the tip says passwords were left out and the password row carries only the
  // masked comment.
  EXPECT_EQ(TakeTip(), "OK 已导出 2 条，不含密码 5");
  EXPECT_EQ(FileBytes(CsvPath("a.csv")).find("secret"), std::string::npos);
  EXPECT_NE(FileBytes(CsvPath("a.csv")).find(GbToUtf8("密码：******")), std::string::npos);

  // Such a file says why it cannot come back as it is.
  Import(1, CsvPath("a.csv"));
  EXPECT_EQ(desktop().dialogs.Warnings(),
            std::vector<GbText>{"没有导入|第3行：密码是空的（导出时没有选含明文密码？）\r\n\r\n分组没有改变。"});
  EXPECT_EQ(ReadStore(1).size(), 2u);
}

TEST_F(GroupTransferTest, ImportIntoAGroupWithEntriesAddsOrReplacesAsAnswered) {
  EnableAllGroups();
  struct Case {
    const char* name;
    Answer answer;
    std::vector<PhraseEntry> expected;
    std::string tip;
  };
  const Case cases[] = {
      {"yes adds after the entries", Answer::kYes, {Reply("a"), Reply("b"), Reply("x"), Reply("y"), Reply("z")},
       "OK 已导入 3 条 5"},
      {"no replaces them", Answer::kNo, {Reply("x"), Reply("y"), Reply("z")}, "OK 已替换为 3 条 5"},
      {"cancel leaves them", Answer::kCancel, {Reply("a"), Reply("b")}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh two-entry store and a new program. The end of the loop resets
    // the program, the named events and the store for the next case.
    WriteStore(2, {Reply("a"), Reply("b")});
    Start();
    WriteFile(CsvPath("in.csv"), GbToUtf8("类型,备注,内容\r\n,x,x\r\n,y,y\r\n,z,z\r\n"));
    Import(2, CsvPath("in.csv"), c.answer);
    // The question counts both sides: 2 + 3 = 5 when adding, and 2 replaced by 3.
    EXPECT_EQ(desktop().dialogs.Questions(),
              std::vector<GbText>{"导入语录|文件里有 3 条语录，分组“售 前”现有 2 条。\r\n\r\n"
                                  "是：添加到分组后面，共 5 条\r\n否：替换分组，2 条换成 3 条\r\n取消：不导入"});
    EXPECT_EQ(TakeTip(), c.tip);
    EXPECT_EQ(ReadStore(2), c.expected);
    EXPECT_EQ(Rows(2).size(), c.expected.size());
    program.reset();
    system.namedEvents.clear();
    DeleteFileAt(StorePath(2));
  }
}

TEST_F(GroupTransferTest, AFileThatCannotBeReadWholeImportsNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::string warning;  // or the tip, when the file holds no entries
  };
  const Case cases[] = {
      {"a broken row after good ones", GbToUtf8("类型,备注,内容\r\n,a,1\r\n,b,\"2\r\n"), "第3行：引号没有结束"},
      {"an empty file", "", "文件是空的"},
      {"a file that is gone", std::nullopt, "文件读不出来"},
      {"only the header", GbToUtf8("分组,类型,备注,内容\r\n"), "NO 文件里没有语录 5"},
  };
  // The one stored entry must come through every case unchanged.
  WriteStore(1, {Reply("kept")});
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is deleted first so each case sees only its own bytes, and none at all for the
    // missing file.
    DeleteFileAt(CsvPath("in.csv"));
    if (c.file) WriteFile(CsvPath("in.csv"), *c.file);
    const std::size_t warningsBefore = desktop().dialogs.Warnings().size();
    // The answer is no, which means replace, so a case that reached the question would show up
    // here as a changed store.
    Import(1, CsvPath("in.csv"), Answer::kNo);
    // A header with no rows gives a tip marked NO instead of a warning.
    if (c.warning.starts_with("NO ")) {
      EXPECT_EQ(TakeTip(), c.warning);
    } else {
      ASSERT_EQ(desktop().dialogs.Warnings().size(), warningsBefore + 1);
      EXPECT_EQ(desktop().dialogs.Warnings().back(), "没有导入|" + c.warning + "\r\n\r\n分组没有改变。");
    }
    EXPECT_EQ(ReadStore(1), std::vector<PhraseEntry>{Reply("kept")});
    EXPECT_EQ(Rows(1).size(), 1u);
  }
}

}  // namespace
}  // namespace quillo
