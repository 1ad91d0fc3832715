/*
 * Checks the phrase CSV exchange. WritePhraseCsv writes a group's entries as UTF-8 with a byte
 * order mark, a header row and CRLF rows, and ReadPhraseCsv turns such a file back into entries or
 * a failure message. The reader also takes unmarked UTF-8 and GB18030, accepts columns in any
 * order while ignoring extra ones, and generates blank comments. Any broken row makes it import
 * nothing and name the first broken row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/phrase_data.h"
#include "phrases/entry_text.h"
#include "phrases/phrase_csv.h"
#include "ui/window_declaration.h"

namespace quillo {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kEmoji = "\x94\x39\xFC\x36";         // U+1F600 in GB18030
const std::string kExtensionB = Utf8ToGb("\xF0\xA0\x80\x80");  // U+20000, beyond GBK

// Entries and expected texts are written as GB text while the files are UTF-8, so expected file
// contents pass through this conversion.
std::string Utf8(std::string_view gb) { return GbToUtf8(gb); }

// The kind names in the file must be exactly the items of the editor's 组合框_功能 combo box, split at
// '|' and in the same order.
TEST(PhraseCsvTest, KindNamesAreTheEditorsKindItems) {
  std::vector<GbText> names(std::begin(kEntryKindNames), std::end(kEntryKindNames));
  for (const ControlDecl& control : WindowDeclaration()) {
    if (std::string_view(control.name) == "组合框_功能") {
      EXPECT_EQ(SplitAtAscii(control.items, '|'), names);
    }
  }
}

// Fields are quoted only when they hold a comma, quote or line break, with inner quotes doubled.
// The group column repeats on each row, and an unknown kind such as 99 is written as an empty
// field.
TEST(PhraseCsvTest, WritesUtf8WithMarkHeaderAndQuotesOnlyWhereNeeded) {
  const std::vector<PhraseEntry> entries = {
      {0, kTextReply, "问候", "您好"},
      {1, kOpenWebPage, "a,b", "say \"hi\"\r\nbye"},
      {0, 99, "", "x"},
  };
  EXPECT_EQ(WritePhraseCsv("售 前", entries),
            kBom + Utf8("分组,类型,备注,内容\r\n售 前,快回语录,问候,您好\r\n") +
                Utf8("售 前,打开网页,\"a,b\",\"say \"\"hi\"\"\r\nbye\"\r\n") + Utf8("售 前,,,x\r\n"));
}

// The entries sit at the edges: trailing line breaks, four-byte characters beyond GBK, a comment
// of exactly 60 bytes (the limit the reader enforces), and content that is only a line feed.
TEST(PhraseCsvTest, RoundTripKeepsEveryEntryByteForByteAndInOrder) {
  const std::vector<PhraseEntry> entries = {
      {0, kTextReply, "多行", "第一行\r\n第二行\r\n\r\n"},
      {0, kTextReply, "第一行\r\n第二", "第一行\r\n第二行"},  // a comment generated from the first 60 bytes
      {0, kTextReply, "表情" + kEmoji, kEmoji + kExtensionB + " 逗号, 引号\" "},
      {0, kSendFile, "发送：报价.xlsx", "D:\\资料\\报价.xlsx"},
      {0, kOpenWebPage, "网页", "https://example.com/?a=1,2"},
      {0, kPasswordInput, "密码：a******z", "a\"b,c z"},
      {0, kTextReply, std::string(60, 'c'), "\"quoted\""},
      {0, kTextReply, " lead", "\n"},
  };
  // The group name contains a comma, so it must survive quoting without shifting the other
  // columns.
  const CsvImport read = ReadPhraseCsv(WritePhraseCsv("分组,一", entries));
  EXPECT_EQ(read.failure, "");
  EXPECT_EQ(read.entries, entries);
}

TEST(PhraseCsvTest, ReadsWhatSpreadsheetsSave) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<PhraseEntry> expected;
  };
  const Case cases[] = {
      {"UTF-8 with mark", kBom + Utf8("分组,类型,备注,内容\r\n甲,快回语录,问候,您好\r\n"),
       {{0, kTextReply, "问候", "您好"}}},
      {"UTF-8 without mark, LF, no final break", Utf8("类型,备注,内容\n打开网页,站,www.a.cn\n密码输入,密,p"),
       {{0, kOpenWebPage, "站", "www.a.cn"}, {0, kPasswordInput, "密", "p"}}},
      {"GB18030 from a spreadsheet, blank rows below", "类型,备注,内容\r\n快回语录,早,早上好" + kExtensionB + "\r\n,,\r\n,,\r\n",
       {{0, kTextReply, "早", "早上好" + kExtensionB}}},
      {"columns in another order, an extra one", Utf8("内容,说明,备注,类型\r\nhi,x,c,发送文件\r\n"),
       {{0, kSendFile, "c", "hi"}}},
      {"unknown and empty kinds are text replies", Utf8("类型,备注,内容\r\n图片,a,1\r\n,b,2\r\n 打开文件 ,c,3\r\n"),
       {{0, kTextReply, "a", "1"}, {0, kTextReply, "b", "2"}, {0, kOpenFile, "c", "3"}}},
      {"quoted line breaks, commas and quotes", Utf8("类型,备注,内容\r\n,\"x\"\"y\",\"a,\r\nb\nc\rd\"\r\n"),
       {{0, kTextReply, "x\"y", "a,\r\nb\nc\rd"}}},
      {"a bare quote inside a field stands as it is", Utf8("类型,备注,内容\r\n,c,5\" screen\r\n"),
       {{0, kTextReply, "c", "5\" screen"}}},
      {"a blank comment is generated", Utf8("类型,备注,内容\r\n发送文件,  ,C:\\a\\b.txt\r\n,,hello\r\n"),
       {{0, kSendFile, "发送：b.txt", "C:\\a\\b.txt"}, {0, kTextReply, "hello", "hello"}}},
      {"header only", Utf8("分组,类型,备注,内容\r\n"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvImport read = ReadPhraseCsv(c.file);
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.entries, c.expected);
  }
}

// Row numbers count CSV records, and the header is row 1, so a quoted field spanning two lines
// still occupies a single row.
TEST(PhraseCsvTest, ABrokenFileImportsNothingAndNamesTheFirstBrokenRow) {
  struct Case {
    const char* name;
    std::string file;
    std::string failure;
  };
  const std::string header = "类型,备注,内容\r\n";
  const std::string good = ",ok,fine\r\n";
  // The comment case is 59 single bytes plus one double-byte character, 61 bytes, one over the
  // 60-byte limit.
  const Case cases[] = {
      {"empty file", "", "文件是空的"},
      {"only the mark and a blank line", kBom + "\r\n", "文件是空的"},
      {"no header", Utf8("快回语录,a,b\r\n"), "第1行不是标题行：要有“类型,备注,内容”三列（“分组”列可有可无）"},
      {"unclosed quote", header + good + ",a,\"open\r\nmore\r\n", "第3行：引号没有结束"},
      {"text after a closing quote", header + good + good + ",\"a\"b,c\r\n", "第4行：引号结束后还有文字"},
      {"a row after a multi-line field is counted as one row", header + ",a,\"1\r\n2\"\r\n,b\r\n", "第3行：有2列，标题行有3列"},
      {"too many fields", header + ",a,b,c\r\n", "第2行：有4列，标题行有3列"},
      {"empty content", header + "快回语录,a,\r\n", "第2行：快回语录的内容是空的"},
      {"empty password", header + "密码输入,a,\r\n", "第2行：密码是空的（导出时没有选含明文密码？）"},
      {"a path of two lines", header + "打开文件,a,\"C:\\a\r\nC:\\b\"\r\n", "第2行：打开文件的内容只能有一行"},
      {"an address the click would refuse", header + "打开网页,a,javascript:alert(1)\r\n", "第2行：网址无效"},
      {"a comment over its byte limit", header + "," + std::string(59, 'c') + "中,d\r\n", "第2行：备注有61字节，最多60字节"},
      {"bytes that are no GB18030", header + good + ",a,\x80\r\n", "第3行：含有无法识别的文字"},
      {"marked UTF-8 that is not", kBom + header + ",a,\xC0\xAF\r\n", "文件标明是UTF-8编码，却含有不是UTF-8的字节"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvImport read = ReadPhraseCsv(c.file);
    EXPECT_EQ(read.failure, c.failure);
    // On any failure the entries are empty, even when earlier rows were valid.
    EXPECT_TRUE(read.entries.empty());
  }
}

}  // namespace
}  // namespace quillo
