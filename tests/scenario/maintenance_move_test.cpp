// Moving the data folder with "浏览": where the data goes, the question when the target holds
// data already, and what a failed copy leaves.
#include <algorithm>
#include <filesystem>

#include "../support/temp_folder.h"
#include "core/storage/data_folder.h"
#include "core/storage/file_tree.h"
#include "maintenance/data_folder_move.h"
#include "phrases_fixture.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;
using testing::Reply;

using Contents = FolderContents;

// Each case gives the folder picked in the dialog, what the contents callback reports for the new
// folder, and the expected action and target, with the current folder fixed. A picked folder whose
// last part is not the data folder's name gets that name appended, so D:\Backup becomes
// D:\Backup\Quillo数据. A folder already so named is used as it is. Names compare without regard to
// case, and a target at or under the current folder is refused.
TEST(PlanDataFolderMove, FollowsThePickedFolder) {
  const GbText current = "C:\\Data\\Quillo数据";
  struct Case {
    const char* picked;
    FolderContents contents;  // of the new folder
    MoveAction action;
    const char* newFolder;
  };
  // Rows expecting kNothing leave newFolder empty, since it is not checked for them. The last row
  // shows that a sibling whose name only starts with the current folder's name counts as outside
  // it. For an appended folder, kData moves without a question while kOther refuses. For a folder
  // picked by its own name, kData asks first.
  const Case cases[] = {
      {"", Contents::kNothing, MoveAction::kNothing, ""},
      {"C:\\Data\\Quillo数据", Contents::kNothing, MoveAction::kNothing, ""},
      {"D:\\Backup", Contents::kNothing, MoveAction::kMove, "D:\\Backup\\Quillo数据"},
      {"D:\\", Contents::kNothing, MoveAction::kMove, "D:\\Quillo数据"},
      {"E:\\X\\Quillo数据", Contents::kData, MoveAction::kAskFirst, "E:\\X\\Quillo数据"},
      {"E:\\X\\Quillo数据", Contents::kNothing, MoveAction::kMove, "E:\\X\\Quillo数据"},
      {"D:\\Backup", Contents::kData, MoveAction::kMove, "D:\\Backup\\Quillo数据"},  // a new folder: no question
      {"C:\\Data", Contents::kNothing, MoveAction::kNothing, ""},                       // the parent: itself again
      {"c:\\DATA", Contents::kNothing, MoveAction::kNothing, ""},                         // the parent, other case
      {"c:\\data\\QUILLO数据", Contents::kNothing, MoveAction::kRefuse, "c:\\data\\QUILLO数据\\Quillo数据"},
      {"C:\\Data\\Quillo数据\\sub", Contents::kNothing, MoveAction::kRefuse, "C:\\Data\\Quillo数据\\sub\\Quillo数据"},
      {"C:\\Data\\Quillo数据\\Quillo数据", Contents::kData, MoveAction::kRefuse, "C:\\Data\\Quillo数据\\Quillo数据"},
      {"E:\\X\\Quillo数据", Contents::kOther, MoveAction::kRefuseTaken, "E:\\X\\Quillo数据"},
      {"D:\\Backup", Contents::kOther, MoveAction::kRefuseTaken, "D:\\Backup\\Quillo数据"},
      {"C:\\Data\\Quillo数据2", Contents::kNothing, MoveAction::kMove, "C:\\Data\\Quillo数据2\\Quillo数据"},
  };
  for (const Case& c : cases) {
    // Static so the capture-less lambda can read it. Each case assigns it before the plan is made.
    static FolderContents contents;
    contents = c.contents;
    // The callback ignores the path it is given, so every folder the plan looks at seems to hold
    // the case's contents.
    const MovePlan plan = PlanDataFolderMove(current, c.picked, [](const GbText&) { return contents; });
    EXPECT_EQ(plan.action, c.action) << GbToUtf8(c.picked);
    if (c.action != MoveAction::kNothing) {
      EXPECT_EQ(plan.newFolder, c.newFolder) << GbToUtf8(c.picked);
    }
  }
}

// A folder that leads into the current one by another path (a link here; a junction, a
// substituted drive or a short name on Windows) is the current one: the copy would land in
// what it copies.
TEST(PlanDataFolderMove, RefusesAFolderThatLeadsIntoTheCurrentOneByAnotherPath) {
  testing::TempFolder temp;
  // The current folder gets a sub folder so that one pick through the link lands on a folder that
  // already exists.
  ASSERT_TRUE(CreateFolders(temp.Path(), "数据\\Quillo数据\\sub"));
  // 别处 is a real folder outside the current one, the single pick here that must still move.
  ASSERT_TRUE(CreateFolder(temp.Path() + "\\别处"));
  const GbText current = temp.Path() + "\\数据\\Quillo数据";
  // Turns a backslash GB path into the forward-slash UTF-8 form passed to std::filesystem.
  const auto host = [](GbText path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(GbToUtf8(path));
  };
  // 捷径 becomes a directory link to the current folder, so each pick below walks into it without
  // naming it.
  fs::create_directory_symlink(host(current), host(temp.Path() + "\\捷径"));
  // Every folder reports nothing, so contents never decide these outcomes.
  const auto nothing = [](const GbText&) { return FolderContents::kNothing; };

  // None of these names is the data folder's name, so the name is appended and each target falls
  // inside the current folder through the link: the link itself, a folder not yet made under it,
  // and the existing sub.
  for (const char* picked : {"\\捷径", "\\捷径\\新", "\\捷径\\sub"}) {
    EXPECT_EQ(PlanDataFolderMove(current, temp.Path() + picked, nothing).action, MoveAction::kRefuse)
        << GbToUtf8(picked);
  }
  EXPECT_EQ(PlanDataFolderMove(current, temp.Path() + "\\别处", nothing).action, MoveAction::kMove);
}

// What arrives in the old folder while it is copied stays there, and so does the folder.
TEST(DeleteCopiedItems, DeletesOnlyWhatWasCopied) {
  testing::TempFolder temp;
  const GbText old = temp.Path() + "\\旧", moved = temp.Path() + "\\新";
  ASSERT_TRUE(CreateFolders(temp.Path(), "旧\\sub"));
  ASSERT_TRUE(WriteFileAtomically(old + "\\a.txt", "a"));
  ASSERT_TRUE(WriteFileAtomically(old + "\\sub\\b.txt", "b"));
  // The returned list names what was copied, and it bounds what DeleteCopiedItems may remove.
  const std::optional<std::vector<FolderItem>> copied = CopyFolderVerified(old, moved);
  ASSERT_TRUE(copied.has_value());
  // late.txt is written after the copy, so it is not on the list.
  ASSERT_TRUE(WriteFileAtomically(old + "\\sub\\late.txt", "late"));

  // False goes with the old folder surviving: sub still holds late.txt, so sub and old stay while
  // the copied files go.
  EXPECT_FALSE(DeleteCopiedItems(old, *copied));
  EXPECT_FALSE(PathExists(old + "\\a.txt"));
  EXPECT_FALSE(PathExists(old + "\\sub\\b.txt"));
  EXPECT_EQ(ReadWholeFile(old + "\\sub\\late.txt"), "late");
  EXPECT_EQ(ReadWholeFile(moved + "\\sub\\b.txt"), "b");

  ASSERT_TRUE(DeleteFileAt(old + "\\sub\\late.txt"));
  // With late.txt deleted, sub is empty, so removing it and then old succeeds and the call returns
  // true.
  const std::vector<FolderItem> onlySub = {{"sub", true}};
  EXPECT_TRUE(DeleteCopiedItems(old, onlySub));
  EXPECT_FALSE(PathExists(old));
}

class MoveDataFolderTest : public testing::PhrasesTest {
 protected:
  // Two replies go into store 1 and a file into a nested pictures folder before Start, so a move
  // has both a store and a sub folder to carry.
  void SetUp() override {
    EnableAllGroups();
    WriteStore(1, {Reply("一"), Reply("二")});
    ASSERT_TRUE(CreateFolder(DataFolder() + "\\pictures"));
    ASSERT_TRUE(WriteFileAtomically(DataFolder() + "\\pictures\\a.png", "png bytes"));
    ASSERT_TRUE(CreateFolder(Elsewhere()));
    Start();
  }
  GbText Elsewhere() const { return temp.Path() + "\\D"; }
  // Reads the registry value where the program keeps its data folder.
  GbText Registered() { return system.registry[{kDataFolderRegistryKey, kDataFolderRegistryValue}]; }
  // Queues the folder dialog's answer, then clicks the browse button. An empty optional answers
  // the dialog with no folder.
  void Browse(std::optional<GbText> picked) {
    desktop().dialogs.AnswerNextFolderDialog(std::move(picked));
    user().Click("超级按钮_浏览数据文件夹");
  }
};

TEST_F(MoveDataFolderTest, MovesEverythingSwitchesAndDeletesTheOldFolder) {
  Browse(Elsewhere());
  // The name is appended to the picked folder, as for D:\Backup in the plan table.
  const GbText moved = Elsewhere() + "\\Quillo数据";

  EXPECT_EQ(ReadStore(1).size(), 0u);  // the old folder is gone
  EXPECT_FALSE(PathExists(DataFolder()));
  EXPECT_EQ(ReadWholeFile(moved + "\\pictures\\a.png"), "png bytes");
  EXPECT_EQ(Get("编辑框_数据路径").caption, moved);
  EXPECT_EQ(Registered(), moved);
  // Every holder of a path must follow: the group store list, the phrase store and the settings
  // file, not only the edit and the registry.
  EXPECT_EQ(app().files.groupStores[0], moved + "\\Data.edb");
  EXPECT_EQ(app().phrases.StorePath(1), moved + "\\Data.edb");  // the lists and the editor follow
  EXPECT_EQ(app().settings.Path(), moved + "\\Set up.ini");
  EXPECT_TRUE(desktop().dialogs.ActivatableDuringLastDialog());
  EXPECT_FALSE(Activatable());

  // Later writes go to the new folder, and the next start finds every entry there.
  user().Click("选择框_开启半透明");
  EXPECT_FALSE(PathExists(DataFolder() + "\\Set up.ini"));
  // Restart takes the folder from the registry, so both rows loading there shows the store arrived
  // whole.
  Restart();
  EXPECT_EQ(app().files.folder, moved);
  ASSERT_EQ(Rows(1).size(), 2u);
  EXPECT_EQ(Rows(1)[1].comment, "二");
}

TEST_F(MoveDataFolderTest, CancelledOrSameFolderChangesNothing) {
  // The third pick is the parent of the data folder, which resolves to the current folder again.
  // Like a cancelled dialog and the folder itself, it must leave the folder, the store and the tip
  // untouched.
  for (std::optional<GbText> picked : {std::optional<GbText>(), std::optional<GbText>(DataFolder()),
                                       std::optional<GbText>(temp.Path() + "\\AppData\\Roaming")}) {
    Browse(picked);
    EXPECT_EQ(app().files.folder, DataFolder());
    EXPECT_EQ(ReadStore(1).size(), 2u);
    EXPECT_EQ(TakeTip(), "");
  }
}

TEST_F(MoveDataFolderTest, TextTypedIntoThePathEditDoesNotStopTheMove) {
  // The move goes by the dialog's answer, not the edit's text. The edit is then rewritten to show
  // the new folder.
  user().Type("编辑框_数据路径", Elsewhere());
  Browse(Elsewhere());
  EXPECT_EQ(app().files.folder, Elsewhere() + "\\Quillo数据");
  EXPECT_EQ(Get("编辑框_数据路径").caption, app().files.folder);
}

TEST_F(MoveDataFolderTest, TargetInsideTheCurrentFolderIsRefusedBeforeCopying) {
  // pictures lies inside the data folder. The refusal shows a tip, and no Quillo数据 appears under
  // pictures, so nothing was copied.
  Browse(DataFolder() + "\\pictures");
  EXPECT_EQ(TakeTip(), "NO 不能移到数据文件夹里面 4");
  EXPECT_FALSE(PathExists(DataFolder() + "\\pictures\\Quillo数据"));
  EXPECT_EQ(app().files.folder, DataFolder());
}

TEST_F(MoveDataFolderTest, TargetHoldingDataAsksYesNoCancel) {
  const GbText target = Elsewhere() + "\\Quillo数据";
  ASSERT_TRUE(CreateFolder(target));
  // Replaces the target's Data.edb with a new store holding the given entries, so the target holds
  // data of ours.
  auto targetStore = [&](std::vector<PhraseEntry> entries) {
    DeleteFileAt(target + "\\Data.edb");
    ASSERT_TRUE(RecordStore::Create(target + "\\Data.edb", PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(target + "\\Data.edb", false, "");
    for (const PhraseEntry& e : entries) ASSERT_TRUE(store->Append({e.invalid, e.kind, e.comment, e.content}));
  };
  targetStore({Reply("目标")});

  // Cancel: one question, whose text starts with the warning prefix, and no change of folder.
  desktop().dialogs.AnswerNextQuestion(Answer::kCancel);
  Browse(target);
  ASSERT_EQ(desktop().dialogs.Questions().size(), 1u);
  EXPECT_EQ(desktop().dialogs.Questions()[0].substr(0, 7), "注意！|");
  EXPECT_EQ(app().files.folder, DataFolder());

  // Yes takes the target's data as it stands: the folder and registry switch, nothing is copied,
  // and the old Data.edb stays.
  desktop().dialogs.AnswerNextQuestion(Answer::kYes);
  Browse(target);
  EXPECT_EQ(app().files.folder, target);
  EXPECT_TRUE(PathExists(DataFolder() + "\\Data.edb"));  // nothing copied or deleted
  EXPECT_FALSE(PathExists(target + "\\pictures"));
  EXPECT_EQ(Registered(), target);
}

TEST_F(MoveDataFolderTest, AnswerNoReplacesTheTargetsData) {
  const GbText target = Elsewhere() + "\\Quillo数据";
  ASSERT_TRUE(CreateFolder(target));
  // A target with a Data.edb, answered No, is overwritten by the copy. The pictures arrive, the
  // target's old content is gone, and the old folder is deleted.
  ASSERT_TRUE(WriteFileAtomically(target + "\\Data.edb", "old data of the target"));
  desktop().dialogs.AnswerNextQuestion(Answer::kNo);
  Browse(target);
  EXPECT_EQ(app().files.folder, target);
  EXPECT_FALSE(PathExists(DataFolder()));
  EXPECT_EQ(ReadWholeFile(target + "\\pictures\\a.png"), "png bytes");
  EXPECT_NE(ReadWholeFile(target + "\\Data.edb"), "old data of the target");
}

// A picked folder that holds the user's own files, and no data of ours, is never taken over: a
// later move would delete it with everything in it.
TEST_F(MoveDataFolderTest, TargetHoldingOtherFilesIsNeverTakenOver) {
  const GbText named = Elsewhere() + "\\Quillo数据";
  ASSERT_TRUE(CreateFolder(named));
  ASSERT_TRUE(WriteFileAtomically(named + "\\报告.doc", "the user's report"));
  // Picking the named folder and picking its parent reach the same folder, since the name is
  // appended to the parent. Both get the same refusal.
  for (const GbText& picked : {named, Elsewhere()}) {
    Browse(picked);
    EXPECT_EQ(TakeTip(), "NO 目标文件夹里有别的文件，请另选一个 5") << GbToUtf8(picked);
    EXPECT_EQ(app().files.folder, DataFolder());
    // No Data.edb in the folder means nothing was copied into it.
    EXPECT_FALSE(PathExists(named + "\\Data.edb"));
    EXPECT_EQ(ReadStore(1).size(), 2u);
  }
  EXPECT_EQ(ReadWholeFile(named + "\\报告.doc"), "the user's report");
}

TEST_F(MoveDataFolderTest, FailedCopyDeletesNothingAndKeepsTheFolder) {
  // A file that cannot be read makes the copy fail part-way.
  fs::create_symlink("/nonexistent/target", GbToUtf8(temp.Path() + "/AppData/Roaming/Quillo数据/zz broken link"));
  Browse(Elsewhere());
  EXPECT_EQ(TakeTip(), "NO 移动失败，数据仍在原处 4");
  EXPECT_EQ(app().files.folder, DataFolder());
  EXPECT_EQ(ReadStore(1).size(), 2u);
  EXPECT_EQ(ReadWholeFile(DataFolder() + "\\pictures\\a.png"), "png bytes");
  // A failed copy leaves no partial target, and the registry keeps the old folder, so the next
  // start still finds the data.
  EXPECT_FALSE(PathExists(Elsewhere() + "\\Quillo数据"));
  EXPECT_NE(Registered(), Elsewhere() + "\\Quillo数据");
}

}  // namespace
}  // namespace quillo
