/*
 * Tests reading and writing INI-style settings held as GB-encoded text. ReadSettingFrom and
 * WriteSettingTo work on contents in memory, and SettingsFile applies them to a file on disk.
 * Names match ignoring ASCII case and surrounding blanks, the first duplicate wins, and
 * double-byte characters compare whole, so a trail byte that looks like a letter, bracket or
 * backslash never splits one. Writes change only the key's line or add one, keep all other bytes,
 * and refuse names that would not read back. The on-disk tests check that a failed write leaves
 * the disk as it was.
 */
#include "core/storage/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/storage/file.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

using namespace std::string_literals;  // some contents hold NUL bytes

// Names whose second byte is an ASCII letter or a bracket: they must match as whole characters.
const std::string kHong = "\xBA\x43";  // 篊: trail byte "C"
// This name differs from kHong only in the case of its trail byte, and the cases below require the
// two names to stay apart.
const std::string kJian = "\xBA\x63";  // 篶: trail byte "c"
// A trail byte of ']' must not end a section header early.
const std::string kYin = "\x81\x5D";   // 乚: trail byte "]"
// A trail byte of backslash must stay part of the key.
const std::string kBing = "\x95\x5C";  // 昞: trail byte "\"

struct ReadCase {
  const char* what;
  std::string content, section, key, defaultValue, expected;
};

// The default comes back whenever the first matching section has no line for the key, but an empty
// value after '=' comes back empty.
TEST(ReadSettingFrom, FindsValuesTheWayWindowsProfilesDo) {
  const ReadCase cases[] = {
      {"plain", "[界面设置]\r\n主题色=绿\r\n", "界面设置", "主题色", "", "绿"},
      {"missing file content", "", "s", "k", "0", "0"},
      {"missing section", "[a]\r\nk=1\r\n", "b", "k", "d", "d"},
      {"missing key", "[a]\r\nk=1\r\n", "a", "j", "d", "d"},
      {"empty value is a value", "[a]\r\nk=\r\n", "a", "k", "d", ""},
      {"key of another section", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "k", "d", "d"},
      {"ASCII case ignored", "[Basic]\r\nSendMode=1\r\n", "BASIC", "sendmode", "", "1"},
      {"blanks trimmed", "[ a ]\r\n \t k \t= v w \t\r\n", "a", "k", "", "v w"},
      {"blanks around requested names", "[a]\r\nk=1\r\n", " a ", "k\t", "", "1"},
      {"value keeps later =", "[a]\r\nk=x=y\r\n", "a", "k", "", "x=y"},
      {"LF line ends", "[a]\nj=0\nk=1\n", "a", "k", "", "1"},
      {"CR line ends", "[a]\rj=0\rk=1\r", "a", "k", "", "1"},
      {"no final line end", "[a]\r\nk=1", "a", "k", "", "1"},
      {"UTF-8 BOM", "\xEF\xBB\xBF[a]\r\nk=1\r\n", "a", "k", "", "1"},
      {"text after ]", "[a] ; note\r\nk=1\r\n", "a", "k", "", "1"},
      {"lines before any section", "k=0\r\n[a]\r\nk=1\r\n", "a", "k", "", "1"},
      {"only before any section", "k=0\r\n[a]\r\n", "a", "k", "d", "d"},
      {"comment line", "[a]\r\n;k=1\r\n", "a", "k", "d", "d"},
      {"garbage lines", "\x01\xFF\r\n[a]\r\nno equals\r\n[broken\r\n\x80\x00\x7F\r\n=x\r\nk=1"s,
       "a", "k", "", "1"},
      {"first duplicate key", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", "", "1"},
      {"first duplicate section", "[a]\r\nj=1\r\n[a]\r\nk=2\r\n", "a", "k", "d", "d"},
      {"trail byte C is no letter", "[s]\r\n" + kJian + "=1\r\n", "s", kHong, "d", "d"},
      {"same character matches", "[s]\r\n" + kJian + "=1\r\n", "s", kJian, "d", "1"},
      {"section ending in trail ]", "[" + kYin + "]\r\nk=1\r\n", kYin, "k", "", "1"},
      {"trail \\ in key", "[s]\r\n" + kBing + "=1\r\n", "s", kBing, "", "1"},
      {"empty names", "[]\r\n=1\r\n", "", "", "d", "d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSettingFrom(c.content, c.section, c.key, c.defaultValue), c.expected) << c.what;
  }
}

TEST(ReadSettingFrom, ReturnsValuesUpToTheLimitWholeAndCutsLongerOnesOnACharacter) {
  // kMaxSettingBytes - 1 bytes of 'x' plus the two-byte 表 come to kMaxSettingBytes + 1, so the
  // whole character is dropped and kMaxSettingBytes - 1 bytes come back. With kMaxSettingBytes - 2
  // bytes of 'x' the value fits exactly and stays whole.
  const std::string biao = "\xB1\xED";  // 表
  struct Case {
    std::string value, expected;
  } cases[] = {
      {std::string(kMaxSettingBytes, 'x'), std::string(kMaxSettingBytes, 'x')},
      {std::string(kMaxSettingBytes + 1, 'x'), std::string(kMaxSettingBytes, 'x')},
      {std::string(kMaxSettingBytes - 2, 'x') + biao, std::string(kMaxSettingBytes - 2, 'x') + biao},
      {std::string(kMaxSettingBytes - 1, 'x') + biao, std::string(kMaxSettingBytes - 1, 'x')},
      {std::string(1 << 20, 'y'), std::string(kMaxSettingBytes, 'y')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSettingFrom("[a]\r\nk=" + c.value + "\r\n", "a", "k", ""), c.expected)
        << c.value.size();
  }
}

// This builds 200 sections of 500 keys each, so the reader must get past 100,000 key lines to
// reach the last section.
TEST(ReadSettingFrom, FindsTheLastKeyOfALargeFile) {
  std::string content;
  for (int section = 0; section < 200; ++section) {
    content.append("[s").append(std::to_string(section)).append("]\r\n");
    for (int key = 0; key < 500; ++key) content.append("k").append(std::to_string(key)).append("=v\r\n");
  }
  content += "[last]\r\nk=found\r\n";
  EXPECT_EQ(ReadSettingFrom(content, "last", "k", ""), "found");
  EXPECT_EQ(ReadSettingFrom(content, "s199", "k499", ""), "v");
}

struct WriteCase {
  const char* what;
  std::string content, section, key, value, expected;
};

// A new key goes after the section's last key line, above any blank or comment lines before the
// next header. A missing section goes at the end, after a line end is added if the contents lack
// one.
TEST(WriteSettingTo, ChangesOnlyTheKeyLineOrAddsOne) {
  const WriteCase cases[] = {
      {"first write", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"replaced in place", "[s]\r\nk=old\r\nj=1\r\n", "s", "k", "new", "[s]\r\nk=new\r\nj=1\r\n"},
      {"new key after the section's last key, before blank lines",
       "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3", "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
      {"new key stays above a comment on the next section",
       "[a]\r\nx=1\r\n; b follows\r\n[b]\r\n", "a", "z", "3",
       "[a]\r\nx=1\r\nz=3\r\n; b follows\r\n[b]\r\n"},
      {"new key under a bare header", "[a]\r\n\r\n[b]\r\n", "a", "z", "3",
       "[a]\r\nz=3\r\n\r\n[b]\r\n"},
      {"new section at the end", "[a]\r\nx=1\r\n", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
      {"new key, no final line end", "[a]\r\nx=1", "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
      {"new section, no final line end", "[a]\r\nx=1", "b", "y", "2",
       "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
      {"header without line end", "[a]", "a", "y", "2", "[a]\r\ny=2\r\n"},
      {"names keep their case in the file", "[Basic]\r\nSendMode=1\r\n", "basic", "SENDMODE", "2",
       "[Basic]\r\nSendMode=2\r\n"},
      {"blanks before the = kept", "[a]\r\n  x = 1  \r\n", "a", "x", "2", "[a]\r\n  x =2\r\n"},
      {"LF lines kept", "[a]\nx=1\n[b]\n", "a", "y", "2", "[a]\nx=1\ny=2\r\n[b]\n"},
      {"CR lines kept", "[a]\rx=1\r", "a", "x", "2", "[a]\rx=2\r"},
      {"first duplicate key replaced", "[a]\r\nx=1\r\nx=2\r\n", "a", "x", "3",
       "[a]\r\nx=3\r\nx=2\r\n"},
      {"first duplicate section extended", "[a]\r\nx=1\r\n[a]\r\ny=1\r\n", "a", "y", "2",
       "[a]\r\nx=1\r\ny=2\r\n[a]\r\ny=1\r\n"},
      {"letter trail byte is another key", "[s]\r\n" + kJian + "=1\r\n", "s", kHong, "2",
       "[s]\r\n" + kJian + "=1\r\n" + kHong + "=2\r\n"},
      {"value ends at its line break", "", "s", "k", "a\r\nb", "[s]\r\nk=a\r\n"},
      {"BOM kept", "\xEF\xBB\xBF[a]\r\nx=1\r\n", "a", "x", "2", "\xEF\xBB\xBF[a]\r\nx=2\r\n"},
      {"BOM alone", "\xEF\xBB\xBF", "a", "x", "2", "\xEF\xBB\xBF[a]\r\nx=2\r\n"},
      {"garbage kept byte for byte", "junk\x01\r\n[a]\r\nno equals\r\nx=1\r\n\xFF\xFE\x00\r\n"s,
       "a", "x", "2", "junk\x01\r\n[a]\r\nno equals\r\nx=2\r\n\xFF\xFE\x00\r\n"s},
      {"blanks around requested names", "[a]\r\nx=1\r\n", " a", "x ", "2", "[a]\r\nx=2\r\n"},
  };
  // WriteSettingTo returns the whole new contents. Only the text after '=' is rewritten, so blanks
  // before '=' and the file's own line ends stay, while an added line always ends in CR LF. Value
  // text past its first line break is dropped.
  for (const auto& c : cases) {
    EXPECT_EQ(WriteSettingTo(c.content, c.section, c.key, c.value), c.expected) << c.what;
  }
}

// A refused name is empty or blank, holds '=', starts with ';' or '[', or holds a line break. A
// section ending in a lead byte is refused too, since its closing ']' would read as a trail byte.
TEST(WriteSettingTo, RefusesNamesThatWouldNotReadBack) {
  const struct {
    std::string section, key;
  } cases[] = {
      {"", "k"},     {"s", ""},      {" ", "k"},         {"s", "a=b"},    {"s", ";k"},
      {"s", "[x]"},  {"a\nb", "k"},  {"s", "k\r"},       {"a\x81", "k"},  // the "]" would be a trail byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteSettingTo("[s]\r\n", c.section, c.key, "v"), std::nullopt)
        << ::testing::PrintToString(c.section) << " " << ::testing::PrintToString(c.key);
  }
}

// The contents hold a key before any section, a blank line, LF and CR line ends, and a last line
// without an end. Each write must read back, trimmed of blanks as a read trims them.
TEST(WriteSettingTo, WrittenValuesReadBackAndOtherKeysStay) {
  const std::string content = "k=0\r\n[a]\r\nx=1\r\n\r\n[b]\nY=2\rz = 3 ";
  const struct {
    std::string section, key, value, readBack;
  } writes[] = {
      {"a", "x", " padded\t", "padded"},
      {"b", "y", kBing, kBing},
      {"b", "w", "", ""},
      {"c", kYin, "1|" + kYin + "|", "1|" + kYin + "|"},
  };
  for (const auto& w : writes) {
    const std::optional<GbText> written = WriteSettingTo(content, w.section, w.key, w.value);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadSettingFrom(*written, w.section, w.key, "d"), w.readBack);
    // Every other key must read exactly as it did in the contents before the write.
    for (const auto& [section, key] : {std::pair{"a", "x"}, {"b", "y"}, {"b", "z"}, {"b", "w"}}) {
      // The key just written is skipped, matched ignoring ASCII case just as a read matches it.
      if (EqualsIgnoringAsciiCase(section, w.section) && EqualsIgnoringAsciiCase(key, w.key)) continue;
      EXPECT_EQ(ReadSettingFrom(*written, section, key, "d"), ReadSettingFrom(content, section, key, "d"))
          << section << "/" << key << " after writing " << w.section << "/" << w.key;
    }
  }
}

// Each test runs in a fresh temporary folder held by folder_.
class SettingsFileOnDisk : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder_.Path() + "/" + name; }
  static std::string Contents(const std::string& path) { return ReadWholeFile(path).value_or("<none>"); }

  testing::TempFolder folder_;
};

// Reading a missing file gives the defaults and creates nothing, and ReadSettingInt parses its
// default text.
TEST_F(SettingsFileOnDisk, MissingFileReadsAsDefaults) {
  const SettingsFile settings(PathOf("Set up.ini"));
  EXPECT_EQ(settings.ReadSetting("窗口运行方式", "运行方式", "0"), "0");
  EXPECT_EQ(settings.ReadSetting("界面设置", "主题色"), "");
  EXPECT_EQ(settings.ReadSettingInt("分组配置", "妙语连珠", "0"), 0);
  EXPECT_FALSE(PathExists(settings.Path()));
}

// Sections and keys keep the order they were first written, and each line ends in CR LF. Rewriting
// 主题色 changes its line in place instead of adding another.
TEST_F(SettingsFileOnDisk, FirstWriteCreatesTheFileWithCrLfLines) {
  SettingsFile settings(PathOf("Set up.ini"));
  ASSERT_TRUE(settings.WriteSetting("界面设置", "主题色", "蓝"));
  ASSERT_TRUE(settings.WriteSetting("分组配置", "分组一", "1|聊 天|"));
  ASSERT_TRUE(settings.WriteSetting("窗口运行方式", "运行方式", "0"));
  ASSERT_TRUE(settings.WriteSetting("界面设置", "主题色", "绿"));
  EXPECT_EQ(Contents(settings.Path()),
            std::string("[界面设置]\r\n主题色=绿\r\n[分组配置]\r\n分组一=1|聊 天|\r\n"
                        "[窗口运行方式]\r\n运行方式=0\r\n"));
  EXPECT_EQ(settings.ReadSetting("界面设置", "主题色"), "绿");
  EXPECT_EQ(settings.ReadSettingInt("窗口运行方式", "运行方式"), 0);
}

// A value reads as its leading integer after trimming: "abc" gives 0, " 12x" gives 12, and a
// missing key gives the default, which is 0 unless another is passed.
TEST_F(SettingsFileOnDisk, NumbersAreTheLeadingInteger) {
  SettingsFile settings(PathOf("Set up.ini"));
  ASSERT_TRUE(WriteFileAtomically(settings.Path(), "[n]\r\na=abc\r\nb= 12x\r\nc=-3\r\nd=2000\r\n"));
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"a", 0}, {"b", 12}, {"c", -3}, {"d", 2000}, {"missing", 0}};
  for (const auto& c : cases) EXPECT_EQ(settings.ReadSettingInt("n", c.key), c.expected) << c.key;
  EXPECT_EQ(settings.ReadSettingInt("n", "missing", "7"), 7);
}

// A write into a folder that does not exist fails, creates no folder and leaves no file behind.
TEST_F(SettingsFileOnDisk, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  SettingsFile settings(PathOf("gone/Set up.ini"));
  EXPECT_FALSE(settings.WriteSetting("s", "k", "v"));
  EXPECT_FALSE(PathExists(PathOf("gone")));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

// The file is a sparse 64 MiB file whose start holds valid settings. Reading ignores the key and
// gives the default, and writing fails and leaves the size unchanged.
TEST_F(SettingsFileOnDisk, AFileTooLargeToBeOursReadsAsDefaultsAndIsNeverReplaced) {
  SettingsFile settings(PathOf("Set up.ini"));
  {
    std::optional<File> file = File::Open(settings.Path(), FileMode::kCreateNew);
    ASSERT_TRUE(file);
    const std::string head = "[s]\r\nk=1\r\n";
    ASSERT_TRUE(file->WriteAt(0, head.data(), head.size()));
    ASSERT_TRUE(file->Truncate(std::uint64_t{64} << 20));  // sparse: quick to make
  }
  EXPECT_EQ(settings.ReadSetting("s", "k", "d"), "d");
  EXPECT_FALSE(settings.WriteSetting("s", "k", "2"));
  EXPECT_EQ(std::filesystem::file_size(settings.Path()), std::uint64_t{64} << 20);
}

// A folder at the settings path reads as a missing file, and a write neither removes nor replaces
// it.
TEST_F(SettingsFileOnDisk, AFolderInThePlaceOfTheFileIsLeftAlone) {
  SettingsFile settings(PathOf("Set up.ini"));
  ASSERT_TRUE(CreateFolder(settings.Path()));
  EXPECT_EQ(settings.ReadSetting("s", "k", "d"), "d");
  EXPECT_FALSE(settings.WriteSetting("s", "k", "v"));
  EXPECT_TRUE(IsFolder(settings.Path()));
}

}  // namespace
}  // namespace quillo
