/*
 * Checks the file layer on a POSIX host, where the program's paths are GB18030 text with
 * backslashes while the host names files in UTF-8. A backslash byte separates folders only when it
 * is a character of its own, not the second byte of a double-byte character. The second test takes
 * one file through the open modes, positioned reads and writes, truncation, atomic replacement,
 * renaming and deletion.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_folder.h"
#include "core/storage/file.h"

namespace quillo {
namespace {

TEST(FilePosixTest, BackslashIsASeparatorOnlyWhereItStandsAsACharacter) {
  testing::TempFolder folder;
  // "\x81\x5C" is one GB18030 character (U+4E57) whose second byte is "\".
  const GbText sub = folder.Path() + "\\\x81\x5C" + "\\\xD7\xCA\xC1\xCF";  // ...\乗\资料
  ASSERT_TRUE(CreateFolder(folder.Path() + "\\\x81\x5C"));
  ASSERT_TRUE(CreateFolder(sub));
  EXPECT_TRUE(IsFolder(sub));
  ASSERT_TRUE(WriteFileAtomically(sub + "\\a.txt", "bytes"));

  // The same path in UTF-8 bytes, as the host names it.
  std::filesystem::path native =
      std::filesystem::path(folder.Path()) / "\xE4\xB9\x97" / "\xE8\xB5\x84\xE6\x96\x99" / "a.txt";
  EXPECT_TRUE(std::filesystem::is_regular_file(native));
  EXPECT_EQ(ReadWholeFile(sub + "\\a.txt"), "bytes");
}

TEST(FilePosixTest, FilesOpenCreateReplaceAndDeleteAsDeclared) {
  testing::TempFolder folder;
  const GbText path = folder.Path() + "\\data.bin";
  // Reading or read-write opening needs an existing regular file, and kCreateNew fails once the
  // file exists.
  EXPECT_FALSE(File::Open(path, FileMode::kRead));
  EXPECT_FALSE(File::Open(path, FileMode::kReadWrite));
  EXPECT_FALSE(File::Open(folder.Path(), FileMode::kRead)) << "a folder is not a file";

  std::optional<File> created = File::Open(path, FileMode::kCreateNew);
  ASSERT_TRUE(created && created->IsOpen());
  // Writing at offset 4 of an empty file leaves four zero bytes before "tail", a size of 8.
  ASSERT_TRUE(created->WriteAt(4, "tail", 4) && created->Sync());
  EXPECT_EQ(created->Size(), 8u);
  char buffer[8];
  EXPECT_TRUE(created->ReadAt(0, buffer, 8));
  EXPECT_EQ(std::string(buffer, 8), std::string("\0\0\0\0tail", 8));
  // Four bytes from offset 5 would run past the 8-byte end, so the read fails rather than
  // returning fewer bytes.
  EXPECT_FALSE(created->ReadAt(5, buffer, 4)) << "short read";
  ASSERT_TRUE(created->Truncate(2));
  EXPECT_EQ(created->Size(), 2u);
  EXPECT_FALSE(File::Open(path, FileMode::kCreateNew)) << "the file exists";

  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  // WriteFileAtomically puts a new file under the name, so the handle still open keeps seeing the
  // truncated 2-byte file.
  EXPECT_EQ(created->Size(), 2u) << "the open handle keeps the file it opened";
  EXPECT_EQ(ReadWholeFile(path), "new");
  ASSERT_TRUE(WriteFileAtomically(folder.Path() + "\\other.bin", "other"));
  ASSERT_TRUE(RenameOver(folder.Path() + "\\other.bin", path));
  EXPECT_EQ(ReadWholeFile(path), "other");
  EXPECT_FALSE(PathExists(folder.Path() + "\\other.bin"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
      << "no temporary files are left behind";

  EXPECT_TRUE(CreateFolder(folder.Path())) << "an existing folder";
  EXPECT_FALSE(CreateFolder(path)) << "a file is in the way";
  EXPECT_FALSE(IsFolder(path));
  ASSERT_TRUE(DeleteFileAt(path));
  EXPECT_FALSE(PathExists(path));
  // Deleting a file that no longer exists reports failure.
  EXPECT_FALSE(DeleteFileAt(path));
}

}  // namespace
}  // namespace quillo
