/*
 * Drives the application's creation step against a headless system. It checks how the data folder
 * is chosen, created and recorded in the registry, and when the help text is written and opened.
 * It also checks how a second instance hands over to the first, how the list background picture is
 * rewritten, and how the start-up window is sized.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/text/help_text.h"
#include "phrases/list_background.h"

namespace quillo {
namespace {

// Members are built in declaration order: the temp folder, the headless system rooted in it, the
// program over that system, then references into that program, so this order must stay.
class StartupTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  HeadlessDesktop& desktop = program.desktop;
  Application& app = *program.app;

  GbText DefaultFolder() { return desktop.shell.FolderPath(SpecialFolder::kAppData) + "Quillo数据"; }
  GbText StoredFolder() {
    return system.registry[{kDataFolderRegistryKey, kDataFolderRegistryValue}];
  }
};

// On a first start the folder is made, its help file is written and opened maximized exactly once,
// and every data file path sits directly inside the folder.
TEST_F(StartupTest, FirstStartCreatesDefaultFolderWritesAndOpensHelpAndRecordsFolder) {
  ASSERT_TRUE(app.OnCreated());

  const GbText folder = DefaultFolder();
  EXPECT_TRUE(IsFolder(folder));
  EXPECT_EQ(app.files.folder, folder);
  EXPECT_EQ(StoredFolder(), folder);
  EXPECT_EQ(ReadWholeFile(folder + "\\使用说明.TXT"), BuiltInHelpText());
  ASSERT_EQ(desktop.shell.ShellOpens().size(), 1u);
  EXPECT_EQ(desktop.shell.ShellOpens()[0].target, folder + "\\使用说明.TXT");
  EXPECT_EQ(desktop.shell.ShellOpens()[0].mode, ShowMode::kMaximized);

  EXPECT_EQ(app.files.settings, folder + "\\Set up.ini");
  EXPECT_EQ(app.files.emoticons, folder + "\\Icon.edb");
  EXPECT_EQ(app.files.groupStores[0], folder + "\\Data.edb");
  EXPECT_EQ(app.files.groupStores[1], folder + "\\Data2.edb");
  EXPECT_EQ(app.files.groupStores[2], folder + "\\Data3.edb");
  EXPECT_EQ(app.settings.Path(), folder + "\\Set up.ini");
}

TEST_F(StartupTest, StoredFolderThatExistsIsUsedAsItIs) {
  const GbText mine = temp.Path() + "\\我的数据";
  ASSERT_TRUE(CreateFolder(mine));
  system.registry[{kDataFolderRegistryKey, kDataFolderRegistryValue}] = mine;

  ASSERT_TRUE(app.OnCreated());

  EXPECT_EQ(app.files.folder, mine);
  // A usable stored folder means the default one is never created, so no help is written or
  // opened.
  EXPECT_FALSE(PathExists(DefaultFolder()));
  EXPECT_TRUE(desktop.shell.ShellOpens().empty());
}

TEST_F(StartupTest, StoredFolderThatVanishedFallsBackToDefaultAndRewritesRegistry) {
  system.registry[{kDataFolderRegistryKey, kDataFolderRegistryValue}] = temp.Path() + "\\gone";

  ASSERT_TRUE(app.OnCreated());

  EXPECT_EQ(app.files.folder, DefaultFolder());
  EXPECT_EQ(StoredFolder(), DefaultFolder());
  EXPECT_EQ(desktop.shell.ShellOpens().size(), 1u);  // the default folder had to be created
}

// The help file is written and opened only for a folder this start had to create; an existing
// default folder is just recorded.
TEST_F(StartupTest, ExistingDefaultFolderIsReusedWithoutWritingHelp) {
  ASSERT_TRUE(CreateFolder(DefaultFolder()));

  ASSERT_TRUE(app.OnCreated());

  EXPECT_EQ(StoredFolder(), DefaultFolder());
  EXPECT_FALSE(PathExists(DefaultFolder() + "\\使用说明.TXT"));
  EXPECT_TRUE(desktop.shell.ShellOpens().empty());
}

TEST_F(StartupTest, SecondInstanceStopsBeforeTouchingAnything) {
  ASSERT_TRUE(app.OnCreated());
  const GbText folder = app.files.folder;
  // Clearing the registry after the first start makes any write by the second instance show up as
  // a non-empty registry.
  system.registry.clear();

  testing::Program second{system};
  EXPECT_FALSE(second.app->OnCreated());
  EXPECT_TRUE(system.registry.empty());
  EXPECT_TRUE(second.desktop.shell.ShellOpens().empty());
  EXPECT_EQ(second.desktop.window.OwnWindowPlace().height, 950);  // never sized
}

// The user starts the program again while it runs hidden or out of sight: the running window
// shows, on the screen, above the others, and the second start ends.
TEST_F(StartupTest, SecondStartCallsTheRunningWindowForward) {
  ASSERT_TRUE(program.Start());
  desktop.window.ShowOwnWindow(false);
  Rect place = desktop.window.OwnWindowPlace();
  // Moving the hidden window far off the left edge checks that the second start puts it back
  // centred across the screen width.
  place.left = -5000;
  desktop.window.PlaceOwnWindow(place);
  const int topmostBefore = desktop.window.TopmostCalls();

  testing::Program second{system};
  EXPECT_FALSE(second.app->OnCreated());

  EXPECT_TRUE(desktop.window.OwnWindowVisible());
  EXPECT_EQ(desktop.window.OwnWindowPlace().left, (system.screen.width - place.width) / 2);
  EXPECT_GT(desktop.window.TopmostCalls(), topmostBefore);
  EXPECT_FALSE(second.desktop.window.OwnWindowVisible());
}

TEST_F(StartupTest, ListsShowTheBackgroundPictureWhateverAnEarlierStartLeftInItsPlace) {
  // Three leftovers are tried: no file, a file that is not a picture, and the right picture. The
  // empty string means no file, since nothing is written for it.
  for (const std::string& left : {std::string(), std::string("not a picture"), ListBackgroundPng()}) {
    SCOPED_TRACE(left);
    // Each pass uses a fresh system and program over the same temp folder, so the picture comes
    // from that start's own creation step.
    HeadlessSystem again{temp.Path()};
    testing::Program start{again};
    const GbText path = start.desktop.shell.FolderPath(SpecialFolder::kTemp) + "QuilloListBack.png";
    DeleteFileAt(path);
    if (!left.empty()) {
      ASSERT_TRUE(WriteFileAtomically(path, left));
    }
    ASSERT_TRUE(start.app->OnCreated());
    EXPECT_EQ(ReadWholeFile(path), ListBackgroundPng());
    for (const char* list : {"GroupList1", "GroupList2", "GroupList3"}) EXPECT_EQ(start.Get(list).backgroundFile, path);
  }
}

TEST_F(StartupTest, WindowHeightFollowsScreenHeightAndWindowIsCentredAndNonActivating) {
  struct Case {
    int screenHeight;
    int windowHeight;
  };
  // The height steps from 552 to 713 between screen heights 800 and 801. For 600 high the top is
  // (600 - 552) / 2 = 24 and the left is (1280 - 304) / 2 = 488.
  for (const Case c : {Case{600, 552}, Case{800, 552}, Case{801, 713}, Case{1080, 713}}) {
    SCOPED_TRACE(c.screenHeight);
    HeadlessSystem screen{temp.Path()};
    screen.screen = {1280, c.screenHeight};
    testing::Program onScreen{screen};
    ASSERT_TRUE(onScreen.app->OnCreated());
    const Rect place = onScreen.desktop.window.OwnWindowPlace();
    EXPECT_EQ(place.width, 304);
    EXPECT_EQ(place.height, c.windowHeight);
    EXPECT_EQ(place.left, (1280 - 304) / 2);
    EXPECT_EQ(place.top, (c.screenHeight - c.windowHeight) / 2);
    EXPECT_FALSE(onScreen.desktop.window.OwnWindowTakesFocus());
  }
}

}  // namespace
}  // namespace quillo
