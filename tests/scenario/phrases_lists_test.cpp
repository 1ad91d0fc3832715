/*
 * Scenario tests for the group lists: how stored records fill the rows, what the hover tip says
 * and where it opens, and how leaving, empty space and a running batch send clear the selection,
 * the tip and the right-click bar. Rows are 27 pixels tall, so Hover points at row * 27 + 13, the
 * middle of a row. The expected tips are built from the constant prefixes for a hotkey line and a
 * missing-file line. Stores are written with WriteStore before Start, and the rows and group
 * counts are then checked against them.
 */
#include "phrases_fixture.h"

#include "phrases/entry_text.h"
#include "ui/window_activation.h"

namespace quillo {
namespace {

using testing::DamageStoredText;
using testing::Reply;
using testing::StoredPassword;

// In the tip, the key number follows F on the hotkey line and the white part starts the entry
// text. The missing-file line comes between them when the file is gone.
constexpr char kYellowF[] = "<font color=yellow>快捷键：F";
constexpr char kWhite[] = "\r\n\r\n<font color=white>";
constexpr char kMissing[] = "<font color=red>文件不存在\r\n\r\n<font color=white>";

class PhraseListsTest : public testing::PhrasesTest {
 protected:
  const Control& Balloon() { return Get("气球提示框_文本提示"); }
  // Hovers the middle of `row` of a list.
  void Hover(int group, int row) {
    user().MoveMouse("GroupList" + std::to_string(group), 20, row * 27 + 13);
  }
  // Makes entries 回复1 to 回复count, so row i shows 回复(i+1).
  std::vector<PhraseEntry> Replies(int count) {
    std::vector<PhraseEntry> entries;
    for (int i = 1; i <= count; ++i) entries.push_back(Reply("回复" + std::to_string(i)));
    return entries;
  }
};

// A store an earlier version wrote, or a backup of one: its passwords are protected at the first
// start, and the file keeps no clear copy of them, nor the comment that showed their characters.
TEST_F(PhraseListsTest, PasswordsAnEarlierVersionStoredInTheClearAreProtectedAtTheFirstStart) {
  EnableAllGroups();
  // The second record holds the password in the clear under the comment an earlier version wrote.
  // The assert proves the password is in the file before the start.
  WriteStore(2, {Reply("一"), {0, 4, EarlierPasswordComment("Kx7$pass"), "Kx7$pass"}});
  ASSERT_NE(ReadWholeFile(StorePath(2))->find("Kx7$pass"), std::string::npos);
  Start();

  const std::string file = *ReadWholeFile(StorePath(2));
  // After the start the file holds neither the clear password nor a masked form that keeps its
  // first and last characters. The comment becomes fully masked and the content is stored in
  // protected form.
  EXPECT_EQ(file.find("Kx7$pass"), std::string::npos);
  EXPECT_EQ(file.find("K******s"), std::string::npos);
  EXPECT_EQ(ReadStore(2)[1], (PhraseEntry{0, 4, "密码：******", StoredPassword("Kx7$pass")}));
  EXPECT_EQ(Rows(2)[1].comment, "密码：******");
  EXPECT_EQ(ReadStore(2)[0], Reply("一"));
  user().Click("超级按钮_聊二");
  Hover(2, 1);
  EXPECT_EQ(Balloon().caption, "******");
}

TEST_F(PhraseListsTest, FillShowsEveryRecordAndLeavesAGroupWithoutStoreEmpty) {
  EnableAllGroups();
  WriteStore(1, {{0, 0, "问候", "您好\r\n请问有什么可以帮您？"},
                 {1, 2, "旧文件", "C:\\gone.txt"},   // found missing: image 5 whatever its kind
                 {2, 1, "报价\r\n单", "C:\\price.xlsx"},  // any flag but 1 counts as valid
                 {0, 4, "口令", "hunter2"}});
  WriteStore(3, {Reply("三")});
  Start();

  // Group two has no store at all, so its list is empty and its count is 0.
  ASSERT_EQ(Rows(1).size(), 4u);
  EXPECT_EQ(Rows(1)[0].comment, "问候");
  EXPECT_EQ(Rows(1)[0].displayText, "您好\r\n请问有什么可以帮您？");
  EXPECT_EQ(Rows(1)[1].image, 5);
  EXPECT_EQ(Rows(1)[2].image, 1);
  EXPECT_EQ(Rows(1)[2].comment, "报价 单");  // a row has one line
  EXPECT_EQ(Rows(1)[3].image, 4);
  EXPECT_EQ(Rows(1)[3].displayText, "******");  // no character of a password
  EXPECT_TRUE(Rows(2).empty());
  EXPECT_EQ(Rows(3).size(), 1u);
  EXPECT_EQ(app().phrases.Group(1).entryCount, 4);
  EXPECT_EQ(app().phrases.Group(2).entryCount, 0);
  EXPECT_EQ(app().phrases.Group(3).entryCount, 1);
  EXPECT_EQ(app().phrases.Current().entryCount, 4);  // known before the first group was selected
}

TEST_F(PhraseListsTest, AnEntrySavedBeforeTheFillArrivesStaysAndTheNextOneAppends) {
  WriteStore(1, Replies(3));
  // The save happens before the fill arrives, so the fill must keep that entry after the three
  // stored ones at index 3. The next save then appends a fifth record instead of overwriting the
  // fourth.
  StartBeforeTheListFillArrives();
  user().Click("超级按钮_编辑");
  user().Type("编辑框_快回语录", "早存的");
  user().Click("超级按钮_保存");

  ArriveListFill();
  ASSERT_EQ(Rows(1).size(), 4u);
  EXPECT_EQ(Rows(1)[3].comment, "早存的");
  EXPECT_EQ(app().phrases.Current().entryCount, 4);

  user().Click("超级按钮_新增");
  user().Type("编辑框_快回语录", "后存的");
  user().Click("超级按钮_保存");
  const std::vector<PhraseEntry> stored = ReadStore(1);
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored[3].content, "早存的");
  EXPECT_EQ(stored[4].content, "后存的");
}

TEST_F(PhraseListsTest, ADamagedRecordKeepsARowSoEveryRowStillShowsItsOwnRecord) {
  WriteStore(1, {Reply("第一条"), Reply("第二条内容已坏"), Reply("第三条")});
  // Damaging the middle record's text leaves a placeholder row in its place, so the third row
  // still shows the third record and the count stays 3.
  ASSERT_TRUE(DamageStoredText(StorePath(1), "已坏"));

  Start();
  ASSERT_EQ(Rows(1).size(), 3u);
  EXPECT_EQ(Rows(1)[0].comment, "第一条");
  EXPECT_EQ(Rows(1)[1].comment, "（此条已损坏，无法读取）");
  EXPECT_EQ(Rows(1)[2].comment, "第三条");
  EXPECT_EQ(app().phrases.Group(1).entryCount, 3);
}

TEST_F(PhraseListsTest, HoverTipStartsWithTheHotkeyAndMissingFileLinesThatApply) {
  EnableAllGroups();
  Setting("快捷键", "快捷启用", "开启");
  // F5 is already registered by someone else, so row 4 gets no hotkey line while rows 0 to 3 do.
  system.takenHotkeys.insert(Key::kF5);  // belongs to another program
  std::vector<PhraseEntry> entries = Replies(11);
  // Row 2 points at a missing file with flag 1, so its tip adds the red missing-file line before
  // the path.
  entries[2] = {1, 1, "旧文件", "C:\\gone.txt"};
  WriteStore(1, entries);
  WriteStore(2, Replies(4));
  Start();

  struct Case {
    int group;
    int row;
    std::string expected;
  };
  const Case cases[] = {
      {1, 3, kYellowF + std::string("4") + kWhite + "回复4"},
      {1, 0, kYellowF + std::string("1") + kWhite + "回复1"},
      {1, 2, kYellowF + std::string("3") + kWhite + kMissing + "C:\\gone.txt"},
      {1, 4, "回复5"},    // F5 is not ours
      {1, 10, "回复11"},  // only ten keys
      {2, 3, "回复4"},    // hotkeys serve group one only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "group " << c.group << " row " << c.row);
    user().Click(c.group == 1 ? "超级按钮_聊一" : "超级按钮_聊二");
    Hover(c.group, c.row);
    // Hovering also selects the row under the pointer.
    EXPECT_EQ(Get("GroupList" + std::to_string(c.group)).selection, c.row);
    EXPECT_TRUE(Balloon().visible);
    EXPECT_EQ(Balloon().caption, c.expected);
  }
}

TEST_F(PhraseListsTest, TipOpensRightOfTheWindowOnlyWith320FreePixels) {
  WriteStore(1, Replies(3));
  Start();
  struct Case {
    int windowLeft;
    bool opensLeft;
    int anchorX;
  };
  // Screen 1280 wide, window 304 wide: 656 leaves exactly 320 pixels on its right.
  for (const Case c : {Case{656, false, 960}, Case{657, true, 657}, Case{0, false, 304}}) {
    SCOPED_TRACE(c.windowLeft);
    desktop().window.PlaceOwnWindow({c.windowLeft, 100, 304, 713});
    // Leaving first makes the next move a change of row, so the tip is placed again in each case.
    user().PointerLeave("GroupList1");
    user().MoveMouse("GroupList1", 20, 60);  // row 2, whose bottom is 81
    EXPECT_EQ(Balloon().opensLeft, c.opensLeft);
    EXPECT_EQ(Balloon().place.left, c.anchorX);
    // The top is row 2's bottom 81, plus the window top 100, plus 64, less 14, which gives 231.
    EXPECT_EQ(Balloon().place.top, 81 + 100 + 64 - 14);
  }
}

TEST_F(PhraseListsTest, TipChangesOnlyWhenThePointerReachesAnotherRow) {
  std::vector<PhraseEntry> entries = Replies(52);
  WriteStore(1, entries);
  Start();
  const ControlId balloon = widgets().Find("气球提示框_文本提示");

  user().MoveMouse("GroupList1", 20, 5);
  // A marker caption set directly shows whether a later move rebuilt the tip.
  widgets().ShowBalloon(balloon, 1, 1, false, "marker");
  user().MoveMouse("GroupList1", 200, 26);  // still row 0
  EXPECT_EQ(Balloon().caption, "marker");

  // 1350 / 27 gives row 50, which is selected but lies beyond the located rows, so the tip is not
  // rebuilt. At 1349 the row is 49, whose entry is 回复50.
  user().MoveMouse("GroupList1", 20, 1350);  // row 50 lies beyond the located rows
  EXPECT_EQ(Get("GroupList1").selection, 50);
  EXPECT_EQ(Balloon().caption, "marker");
  user().MoveMouse("GroupList1", 20, 1349);
  EXPECT_EQ(Balloon().caption, "回复50");
}

TEST_F(PhraseListsTest, EmptyAreaAndLeavingHideTheTipAndTheBarAndClearTheSelection) {
  WriteStore(1, Replies(2));
  Start();

  Hover(1, 1);
  user().RightButtonDown("GroupList1", 20, 40);
  ASSERT_TRUE(Get("外形框_右键").visible);
  // Two rows end at y = 54, so y = 57 is empty area.
  user().MoveMouse("GroupList1", 20, 2 * 27 + 3);  // below the last row
  EXPECT_EQ(Get("GroupList1").selection, -1);
  EXPECT_FALSE(Balloon().visible);
  EXPECT_FALSE(Get("外形框_右键").visible);

  Hover(1, 0);
  user().RightButtonDown("GroupList1", 20, 10);
  user().PointerLeave("GroupList1");
  EXPECT_EQ(Get("GroupList1").selection, -1);
  EXPECT_FALSE(Balloon().visible);
  EXPECT_EQ(Balloon().caption, "");
  EXPECT_FALSE(Get("外形框_右键").visible);

  // Entering the list again adds exactly one TopmostCalls call.
  const int before = desktop().window.TopmostCalls();
  user().PointerEnter("GroupList1");
  EXPECT_EQ(desktop().window.TopmostCalls(), before + 1);
}

TEST_F(PhraseListsTest, RunningBatchSendOfTheGroupKeepsItsRowsFromTheHover) {
  WriteStore(1, Replies(3));
  Setting("分组配置", "妙语连珠", "1");
  Start();
  ASSERT_TRUE(Get("超级按钮_妙语连珠").visible);
  int selectionAfterHover = -2;
  bool balloonAfterHover = true;
  // The hover runs 50 ticks in, while the click's batch send is still delivering the first entry.
  desktop().loop.Schedule(50, [&] {  // inside the first entry's delivery
    Hover(1, 2);
    selectionAfterHover = Get("GroupList1").selection;
    balloonAfterHover = Balloon().visible;
  });

  user().Click("超级按钮_妙语连珠");
  EXPECT_EQ(selectionAfterHover, 0);  // the row being sent, not the hovered one
  EXPECT_FALSE(balloonAfterHover);

  Hover(1, 2);  // once the batch is done the hover selects again
  EXPECT_EQ(Get("GroupList1").selection, 2);
}

TEST_F(PhraseListsTest, ClickSelectsTheRowLeavingClearsThatListAndRightClickBelowTheRowsOpensNothing) {
  EnableAllGroups();
  WriteStore(2, Replies(3));
  Start();
  user().Click("超级按钮_聊二");

  user().ClickRow("GroupList2", 1);
  EXPECT_EQ(Get("GroupList2").selection, 1);
  user().PointerLeave("GroupList2");
  EXPECT_EQ(Get("GroupList2").selection, -1);  // the list that was left

  // Three rows end at y = 81, so y = 200 lies below them and the right button there opens no bar.
  user().MoveMouse("GroupList2", 20, 200);
  user().RightButtonDown("GroupList2", 20, 200);
  EXPECT_FALSE(Get("外形框_右键").visible);
}

}  // namespace
}  // namespace quillo
