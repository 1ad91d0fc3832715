// Names from archives and folder roots: the checks that keep restore and moving inside bounds.
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"
#include "maintenance/restore.h"

namespace quillo {
namespace {

// A trailing backslash is dropped. A name is refused when it climbs out with "..", uses "." or an
// empty part, is absolute or drive-relative, names a Windows device in any part or with any
// extension, holds a stream colon, a control character or "?", or ends in a dot or space. COM10
// and console.txt pass because they only resemble device names.
TEST(SafeEntryPath, KeepsNamesInsideTheDataFolder) {
  struct Case {
    const char* name;
    const char* path;  // nullptr: refused
  };
  const Case cases[] = {
      {"Data.edb", "Data.edb"},
      {"sub\\a.png", "sub\\a.png"},
      {"sub\\", "sub"},
      {"使用说明.TXT", "使用说明.TXT"},
      {"\x95\x5C.txt", "\x95\x5C.txt"},  // a double-byte character whose trail byte is "\"
      {"..\\x", nullptr},
      {"a\\..\\..\\x", nullptr},
      {"../x", nullptr},  // "/" separates on Windows too
      {"..", nullptr},
      {".\\x", nullptr},
      {"\\x", nullptr},
      {"\\\\server\\share\\x", nullptr},
      {"C:\\x", nullptr},
      {"C:x", nullptr},
      {"NUL", nullptr},
      {"con.txt", nullptr},
      {"sub\\COM1", nullptr},
      {"lpt9.log", nullptr},
      {"CONOUT$", nullptr},
      {"COM\x81\x30\x86\x31.txt", nullptr},   // COM¹.txt: Windows counts superscript digits too
      {"lpt\x81\x30\x85\x35", nullptr},       // lpt²
      {"sub\\Com\x81\x30\x85\x36.log", nullptr},  // Com³.log
      {"Data.edb:stream", nullptr},
      {"a\x01.txt", nullptr},
      {"a?.txt", nullptr},
      {"trailing.", nullptr},
      {"trailing ", nullptr},
      {"a\\\\b", nullptr},
      {"", nullptr},
      {"COM10", "COM10"},
      {"console.txt", "console.txt"},
  };
  for (const Case& c : cases) {
    const std::optional<GbText> path = SafeEntryPath(c.name);
    if (c.path == nullptr) {
      EXPECT_FALSE(path.has_value()) << c.name;
    } else {
      EXPECT_EQ(path, GbText(c.path)) << c.name;
    }
  }
}

// The empty string counts as a root, as do a drive with or without backslashes and a share with or
// without a trailing one; a folder below any of them does not.
TEST(IsDriveRoot, KnowsRootsOfDrivesAndShares) {
  for (const char* root : {"C:\\", "C:", "d:\\\\", "\\\\server\\share", "\\\\server\\share\\", ""}) {
    EXPECT_TRUE(IsDriveRoot(root)) << root;
  }
  for (const char* folder : {"C:\\Data", "\\\\server\\share\\Data", "C:\\Data\\"}) {
    EXPECT_FALSE(IsDriveRoot(folder)) << folder;
  }
}

// WalkFolder lists names relative to the root in name order, each folder before its contents and
// not in creation order. A limit of 3 is below this tree's four items, so that walk fails, as does
// the walk given 1 as its third argument.
TEST(FileTree, WalksCopiesAndDeletesATree) {
  testing::TempFolder temp;
  const GbText root = temp.Path() + "\\树";
  ASSERT_TRUE(CreateFolders(temp.Path(), "树\\b\\c"));
  ASSERT_TRUE(WriteFileAtomically(root + "\\b\\c\\f.txt", "f"));
  ASSERT_TRUE(WriteFileAtomically(root + "\\a.txt", "a"));
  const std::optional<std::vector<FolderItem>> items = WalkFolder(root, 100);
  ASSERT_TRUE(items.has_value());
  std::vector<GbText> names;
  for (const FolderItem& item : *items) names.push_back(item.name + (item.isFolder ? "\\" : ""));
  EXPECT_EQ(names, (std::vector<GbText>{"a.txt", "b\\", "b\\c\\", "b\\c\\f.txt"}));
  EXPECT_FALSE(WalkFolder(root, 3).has_value());
  EXPECT_FALSE(WalkFolder(root, 100, 1).has_value());

  ASSERT_TRUE(CopyFileOver(root + "\\a.txt", root + "\\b\\copy.txt"));
  EXPECT_EQ(ReadWholeFile(root + "\\b\\copy.txt"), "a");
  // The files and subfolders go with the root, so the root path no longer exists afterwards.
  EXPECT_TRUE(DeleteFolderTree(root));
  EXPECT_FALSE(PathExists(root));
}

}  // namespace
}  // namespace quillo
