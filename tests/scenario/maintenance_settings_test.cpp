// The settings page's small actions: auto-start, the two help buttons, the release page, the
// about page's codes and the data folder's path.
#include <cstdio>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "maintenance/auto_start.h"
#include "maintenance/maintenance.h"
#include "phrases_fixture.h"

namespace quillo {
namespace {

class MaintenanceSettingsTest : public testing::PhrasesTest {
 protected:
  // Reads the auto-start entry under the Run key. HasAutoStartValue tests only whether the entry
  // is present, since a removed entry and an empty one differ.
  GbText AutoStartValue() { return system.registry[{kRunKey, kAutoStartValue}]; }
  bool HasAutoStartValue() { return system.registry.count({kRunKey, kAutoStartValue}) != 0; }
};

TEST_F(MaintenanceSettingsTest, AutoStartBoxWritesQuotedPathAndRemovesIt) {
  Start();
  ASSERT_FALSE(Get("选择框_开机启动").checked);

  user().Click("选择框_开机启动");
  // The program path is written inside double quotes, so a path with spaces stays one command.
  EXPECT_EQ(AutoStartValue(), "\"" + desktop().shell.ProgramPath() + "\"");

  // A second click removes the entry altogether and shows no tip.
  user().Click("选择框_开机启动");
  EXPECT_FALSE(HasAutoStartValue());
  EXPECT_EQ(TakeTip(), "");
}

TEST_F(MaintenanceSettingsTest, AutoStartSetByTheBoxShowsTickedAtTheNextStart) {
  Start();
  user().Click("选择框_开机启动");
  // Restart reads the entry the click wrote, so the box shows ticked.
  Restart();
  EXPECT_TRUE(Get("选择框_开机启动").checked);
}

TEST_F(MaintenanceSettingsTest, BothHelpButtonsRewriteAndOpenTheHelpFileMaximised) {
  MakeDataFolder();
  // Hand-edited content first, so a rewrite shows as changed content.
  ASSERT_TRUE(WriteFileAtomically(DataFolder() + "\\使用说明.TXT", "edited by hand"));
  Start();
  user().Click("超级按钮_使用说明");
  EXPECT_NE(ReadWholeFile(DataFolder() + "\\使用说明.TXT"), "edited by hand");
  ASSERT_EQ(desktop().shell.ShellOpens().size(), 1u);
  EXPECT_EQ(desktop().shell.ShellOpens()[0].target, DataFolder() + "\\使用说明.TXT");
  EXPECT_EQ(desktop().shell.ShellOpens()[0].mode, ShowMode::kMaximized);

  ASSERT_TRUE(DeleteFileAt(DataFolder() + "\\使用说明.TXT"));
  // The tray menu's help item is raised straight as a menu event. With the file deleted, it does
  // not write the file again.
  widgets().Raise({EventKind::kMenuItem, widgets().Window(), 0, 0, kTrayHelp});
  EXPECT_FALSE(PathExists(DataFolder() + "\\使用说明.TXT"));  // not created here
}

TEST_F(MaintenanceSettingsTest, ReleaseButtonOpensTheReleasePageFromItsSettings) {
  MakeDataFolder();  // not a first start, which opens the help file
  Start();
  EXPECT_EQ(Get("超级按钮_使用说明2").caption, kDefaultReleaseCaption);
  user().Click("超级按钮_使用说明2");
  ASSERT_EQ(desktop().shell.ShellOpens().size(), 1u);
  EXPECT_EQ(desktop().shell.ShellOpens()[0].target, kDefaultReleasePage);
  EXPECT_EQ(desktop().shell.ShellOpens()[0].mode, ShowMode::kNormal);

  // The program is dropped and its named events cleared before the settings are written, so the
  // next Start reads them.
  program.reset();
  system.namedEvents.clear();
  // Only the earlier version's key holds an address here, and the button opens it.
  Setting(kEarlierAddressSection, kEarlierReleasePageKey, "https://example.org/q");
  Setting(kReleaseCaptionSection, kReleaseCaptionKey, "新版本下载");
  Start();
  EXPECT_EQ(Get("超级按钮_使用说明2").caption, "新版本下载");
  user().Click("超级按钮_使用说明2");
  EXPECT_EQ(desktop().shell.ShellOpens().back().target, "https://example.org/q");
}

// A settings file from someone else names a program or a path as the release page: the button
// keeps the caption it names but opens the default page, and the log says why.
TEST_F(MaintenanceSettingsTest, ReleaseButtonOpensTheDefaultPageForAnAddressTheShellMayNotOpen) {
  struct Case {
    const char* section;
    const char* key;
    const char* address;
  };
  const Case cases[] = {
      {kNetSection, kReleasePageKey, "www.\\..\\notepad.exe"},
      {kNetSection, kReleasePageKey, "https://quillo.app \"C:\\tool.exe\""},
      {kEarlierAddressSection, kEarlierReleasePageKey, "C:\\Windows\\System32\\cmd.exe"},
      {kEarlierAddressSection, kEarlierReleasePageKey, "file:///C:/a.bat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Both address keys are emptied first, so each case leaves only its own address stored. The
    // caption is set so its survival can be seen.
    Setting(kNetSection, kReleasePageKey, "");
    Setting(kEarlierAddressSection, kEarlierReleasePageKey, "");
    Setting(c.section, c.key, c.address);
    Setting(kReleaseCaptionSection, kReleaseCaptionKey, "新版本下载");
    Restart();
    EXPECT_EQ(Get("超级按钮_使用说明2").caption, "新版本下载");
    user().Click("超级按钮_使用说明2");
    ASSERT_FALSE(desktop().shell.ShellOpens().empty());
    EXPECT_EQ(desktop().shell.ShellOpens().back().target, kDefaultReleasePage);
    const std::string log = ReadWholeFile(DataFolder() + kDiagnosticLogFileName).value_or("");
    // The log line must name the key the rejected address came from.
    EXPECT_NE(log.find(std::string("网络服务地址无效，改用默认地址: ") + c.key), std::string::npos) << log;
  }
}

// What a QR reader finds in a picture box's picture.
std::string ReadCode(const std::string& picture, const std::string& folder) {
  const std::string path = folder + "/code.png";
  if (!WriteFileAtomically(path, picture)) return "(not written)";
  FILE* reader = popen(("zbarimg --raw -q '" + path + "' 2>/dev/null").c_str(), "r");
  std::string output;
  char buffer[512];
  while (reader != nullptr && std::fgets(buffer, sizeof buffer, reader) != nullptr) output += buffer;
  if (reader != nullptr) pclose(reader);
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// The codes show the addresses the network services use, wherever a version stored them: the
// network section's, else the one an earlier version kept, else the default.
TEST_F(MaintenanceSettingsTest, AboutPageCodesLeadToTheReleasePageAndTheBoardTheFeedbackGoesTo) {
  struct Case {
    const char* what;
    const char* board;
    const char* earlierBoard;
    const char* earlierRelease;
    const char* boardShown;
    const char* releaseShown;
  };
  // With nothing stored, both codes show the defaults. Earlier keys alone are used as they are. A
  // network board address wins over an earlier one, while the empty earlier release leads to the
  // default page.
  const Case cases[] = {
      {"nothing stored", "", "", "", kDefaultBoardAddress, kDefaultReleasePage},
      {"an earlier version's keys", "", "https://example.org/old-board", "https://example.org/old-release",
       "https://example.org/old-board", "https://example.org/old-release"},
      {"the network section beside them", "https://example.org/board", "https://example.org/old-board", "",
       "https://example.org/board", kDefaultReleasePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Setting(kNetSection, kBoardAddressKey, c.board);
    Setting(kEarlierAddressSection, kEarlierBoardAddressKey, c.earlierBoard);
    Setting(kEarlierAddressSection, kEarlierReleasePageKey, c.earlierRelease);
    Restart();
    EXPECT_EQ(ReadCode(Get("图片框_支付宝").picture, temp.Path()), c.boardShown);
    // The board code must match the address the network service actually uses.
    EXPECT_EQ(app().net.BoardAddress(), c.boardShown);
    EXPECT_EQ(ReadCode(Get("图片框_微信").picture, temp.Path()), c.releaseShown);
  }
}

TEST_F(MaintenanceSettingsTest, DataPathEditShowsTheDataFolder) {
  Start();
  EXPECT_EQ(Get("编辑框_数据路径").caption, DataFolder());
}

}  // namespace
}  // namespace quillo
