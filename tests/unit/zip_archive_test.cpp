// The ZIP reader and writer, against themselves and against Info-ZIP's zip and unzip.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/archive/zip_archive.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// Returns the command's exit code, or -1 when the child did not exit normally, for example when it
// was killed by a signal.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The output is deterministic per seed, so two calls with the same seed return equal bytes, which
// later comparisons rely on. Each byte is the low 8 bits of one generator output, which makes the
// data practically incompressible.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Repetitive text with a growing counter compresses well. It is cut to exactly size bytes, even
// mid-character.
std::string Compressible(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "您好，亲！请问有什么可以帮您？ line " + std::to_string(text.size()) + "\r\n";
  return text.substr(0, size);
}

// Every entry of the archive by name, with its data.
std::map<GbText, std::string> ReadAll(const std::string& path) {
  std::map<GbText, std::string> contents;
  std::optional<FileZipSource> source = FileZipSource::Open(path);
  EXPECT_TRUE(source.has_value());
  if (!source) return contents;
  // The directory may hold at most 1000 entries.
  std::optional<std::vector<ZipEntry>> entries = ReadZipDirectory(*source, 1000);
  EXPECT_TRUE(entries.has_value());
  if (!entries) return contents;
  for (const ZipEntry& entry : *entries) {
    std::string data;
    // Entry data arrives in chunks, which are appended in order.
    EXPECT_TRUE(ReadZipEntry(*source, entry, [&](const char* bytes, std::size_t size) {
      data.append(bytes, size);
      return true;
    })) << entry.name;
    // If two entries had the same name, the later one would replace the earlier in the map.
    contents[entry.name] = data;
  }
  return contents;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  // temp is declared before archive, so it is constructed first and Path() is valid here.
  const std::string archive = temp.Path() + "/a.zip";
  // The same timestamp is used for every entry written.
  const ZipTime time{2019, 9, 13, 15, 30, 44};
  // ASCII names, so that unzip writes them exactly as they are stored.
  const std::map<GbText, std::string> files = {
      {"Set up.ini", "[界面设置]\r\n主题色=2\r\n"},
      {"Data.edb", Compressible(300000)},
      {"pictures\\noise.bin", RandomBytes(700000, 7)},
      {"empty.txt", ""},
  };

  // A failed ASSERT in this void helper returns only from the helper; the calling test still runs
  // on unless checked.
  void WriteArchive(const std::map<GbText, std::string>& contents) {
    std::optional<ZipWriter> writer = ZipWriter::Create(archive);
    ASSERT_TRUE(writer.has_value());
    for (const auto& [name, data] : contents) ASSERT_TRUE(writer->AddBytes(name, data, time));
    ASSERT_TRUE(writer->Finish());
  }
};

TEST_F(ZipArchiveTest, WrittenArchiveReadsBackWithNamesAndBytes) {
  std::map<GbText, std::string> contents = files;
  contents["使用说明.TXT"] = "说明";
  contents["\x81\x30\x81\x30.txt"] = "a name beyond GBK";  // U+0080, four bytes in GB18030
  WriteArchive(contents);
  EXPECT_EQ(ReadAll(archive), contents);
}

TEST_F(ZipArchiveTest, WrittenArchivePassesUnzipTestAndExtractsByteIdentical) {
  WriteArchive(files);
  // unzip -t checks every entry's CRC without extracting; exit code 0 means no errors.
  ASSERT_EQ(Shell("unzip -tq '" + archive + "' >/dev/null"), 0);
  const std::string out = temp.Path() + "/out";
  ASSERT_EQ(Shell("unzip -q '" + archive + "' -d '" + out + "'"), 0);
  for (const auto& [name, data] : files) {
    EXPECT_EQ(ReadWholeFile(out + "\\" + name), data) << name;
  }
}

TEST_F(ZipArchiveTest, StreamedFileEntryMatchesItsSource) {
  const std::string source = temp.Path() + "/big.bin";
  // 3 MiB of random bytes followed by 2 MiB of text, so AddFile must stream a 5 MiB source with
  // mixed compressibility.
  const std::string big = RandomBytes(3 << 20, 3) + Compressible(2 << 20);
  ASSERT_TRUE(WriteFileAtomically(source, big));
  std::optional<ZipWriter> writer = ZipWriter::Create(archive);
  ASSERT_TRUE(writer->AddFile("big.bin", source, time));
  ASSERT_TRUE(writer->Finish());
  ASSERT_EQ(Shell("unzip -tq '" + archive + "' >/dev/null"), 0);
  EXPECT_EQ(ReadAll(archive), (std::map<GbText, std::string>{{"big.bin", big}}));
}

TEST_F(ZipArchiveTest, ArchiveOfInfoZipReadsWithStoredDeflatedSubfolderAndGbkName) {
  // A tree under byte-exact names: the GBK name "中文.txt" as raw bytes, as on a Chinese system.
  const fs::path tree = temp.Path() + "/tree";
  fs::create_directories(tree / "sub");
  const std::string gbkName = "\xD6\xD0\xCE\xC4.txt";
  std::ofstream(tree / "plain.txt") << Compressible(50000);
  std::ofstream(tree / "sub" / "stored.png") << RandomBytes(1000, 1);
  std::ofstream(tree / gbkName) << "gbk";
  // -n .png stores those files; under the C locale zip keeps the name's bytes as they are.
  ASSERT_EQ(Shell("cd '" + tree.string() + "' && LC_ALL=C zip -q -6 -r -n .png '" + archive + "' ."), 0);

  const std::map<GbText, std::string> contents = ReadAll(archive);
  EXPECT_EQ(contents.at("plain.txt"), Compressible(50000));
  EXPECT_EQ(contents.at("sub\\stored.png"), RandomBytes(1000, 1));
  EXPECT_EQ(contents.at("中文.txt"), "gbk");
  // zip -r also stores a directory entry. The reader reports it with a backslash separator and no
  // data, just as it reports "sub\\stored.png".
  EXPECT_EQ(contents.at("sub\\"), "");

  std::optional<FileZipSource> source = FileZipSource::Open(archive);
  std::map<GbText, int> methods;
  const std::optional<std::vector<ZipEntry>> entries = ReadZipDirectory(*source, 100);
  ASSERT_TRUE(entries.has_value());
  for (const ZipEntry& entry : *entries) methods[entry.name] = entry.method;
  // Method 8 is deflate and method 0 is stored, the standard ZIP method codes.
  EXPECT_EQ(methods.at("plain.txt"), 8);
  EXPECT_EQ(methods.at("sub\\stored.png"), 0);
}

TEST_F(ZipArchiveTest, StreamedArchiveOfInfoZipWithDataDescriptorsReads) {
  // zip writing to a pipe cannot seek back, so every entry carries a data descriptor.
  const std::string data = Compressible(80000);
  ASSERT_TRUE(WriteFileAtomically(temp.Path() + "/in.txt", data));
  ASSERT_EQ(Shell("cd '" + temp.Path() + "' && zip -q - in.txt | cat > '" + archive + "'"), 0);
  std::optional<FileZipSource> source = FileZipSource::Open(archive);
  const std::vector<ZipEntry> entries = *ReadZipDirectory(*source, 10);
  ASSERT_EQ(entries.size(), 1u);
  // General-purpose flag bit 3 (0x0008) marks entries whose CRC and sizes follow the data in a
  // descriptor.
  EXPECT_NE(entries[0].flags & 0x0008, 0);
  EXPECT_EQ(ReadAll(archive).at("in.txt"), data);
}

// Damage found while reading: each case changes a good archive of one entry.
TEST_F(ZipArchiveTest, DamagedArchivesFailToRead) {
  WriteArchive({{"Data.edb", Compressible(100000)}});
  const std::string good = *ReadWholeFile(archive);
  // This is the central directory header's signature; with one entry, the last match is the only
  // one.
  const std::size_t centralAt = good.rfind(std::string("PK\x01\x02", 4));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Overwrites bytes in place, so the archive's length and every offset stay unchanged.
  auto patched = [&](std::size_t at, std::string_view with) {
    std::string bytes = good;
    bytes.replace(at, with.size(), with);
    return bytes;
  };
  // In a central header, the CRC-32 is at offset 16 and the uncompressed size at 24,
  // little-endian. "\x10\0\0\0" states 16 bytes and "\0\0\x10\0" states 1,048,576, both against
  // 100000 real bytes. Cutting 5 bytes leaves the 22-byte end record incomplete.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"end record cut off", good.substr(0, good.size() - 5)},
      {"wrong CRC in the directory", patched(centralAt + 16, "\x01\x02\x03\x04")},
      {"size stated smaller than the data", patched(centralAt + 24, std::string("\x10\0\0\0", 4))},
      {"size stated larger than the data", patched(centralAt + 24, std::string("\0\0\x10\0", 4))},
      {"deflate data scrambled", patched(60, "\xFF\xFF\xFF\xFF\xFF\xFF")},
      {"local header gone", patched(0, "XXXX")},
  };
  for (const Case& c : cases) {
    MemoryZipSource source(c.bytes);
    std::optional<std::vector<ZipEntry>> entries = ReadZipDirectory(source, 10);
    // A case counts as read only if the directory parses, lists an entry and every entry reads
    // through.
    bool read = entries.has_value() && !entries->empty();
    if (read) {
      for (const ZipEntry& entry : *entries) {
        read = read && ReadZipEntry(source, entry, [](const char*, std::size_t) { return true; });
      }
    }
    EXPECT_FALSE(read) << c.what;
  }
  // The unpatched bytes must read, so each failure above comes from its patch.
  MemoryZipSource intact(good);
  EXPECT_TRUE(ReadZipEntry(intact, ReadZipDirectory(intact, 10)->at(0),
                           [](const char*, std::size_t) { return true; }));
}

TEST_F(ZipArchiveTest, DirectoryWithMoreEntriesThanAllowedIsRefused) {
  std::map<GbText, std::string> many;
  for (int i = 0; i < 20; ++i) many["f" + std::to_string(i)] = "x";
  WriteArchive(many);
  std::optional<FileZipSource> source = FileZipSource::Open(archive);
  // The limit is inclusive: 20 entries are refused at 19 and accepted at 20.
  EXPECT_FALSE(ReadZipDirectory(*source, 19).has_value());
  EXPECT_TRUE(ReadZipDirectory(*source, 20).has_value());
}

TEST_F(ZipArchiveTest, WriterRefusesToReplaceAnExistingFile) {
  ASSERT_TRUE(WriteFileAtomically(archive, "old"));
  // Create must fail without touching the existing file, whose content is then checked.
  EXPECT_FALSE(ZipWriter::Create(archive).has_value());
  EXPECT_EQ(ReadWholeFile(archive), "old");
}

}  // namespace
}  // namespace quillo
