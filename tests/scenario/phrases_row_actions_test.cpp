/*
 * Scenario tests for the bar of row actions that a right click on a row opens. They cover which
 * buttons it offers for the row's kind and position, where it lies and when it closes. They also
 * cover what moving, modifying and deleting do to the list, the store and the editor. Buttons not
 * offered are parked at a left of kParked, and the offered ones are packed from left 2 in 24-pixel
 * steps with delete last. RightClickRow moves to the middle of the row and then presses.
 */
#include "phrases_fixture.h"

namespace quillo {
namespace {

using testing::Reply;
using testing::StoredPassword;

// The left given to a bar button that is not offered for the row.
constexpr int kParked = 150;

class RowActionsTest : public testing::PhrasesTest {
 protected:
  const Control& Bar() { return Get("外形框_右键"); }
  int Left(const char* button) { return Get(button).place.left; }
  // Hovers row `row` of group one and presses the right button there, at x = 100.
  void RightClickRow(int row, int x = 100) {
    // Rows are 27 pixels tall, so this is the middle of the row.
    const int y = row * 27 + 13;
    user().MoveMouse("GroupList1", x, y);
    user().RightButtonDown("GroupList1", x, y);
  }
};

TEST_F(RowActionsTest, BarOffersWhatFitsTheRowAndIsAsWideAsItsButtons) {
  WriteStore(1, {Reply("甲"), {0, 2, "打开", "C:\\a.txt"}, {0, 3, "网页", "https://a"},
                 {0, 4, "密码", "pw"}, {1, 1, "坏文件", "C:\\gone.txt"}, {0, 1, "发送", "C:\\b.txt"},
                 Reply("乙"), Reply("丙")});
  Start();
  struct Case {
    int row;
    int paste, up, down, modify;  // lefts; the delete button follows modify by 24
    int width;
  };
  // The width is 2, plus 24 per offered button, plus 1: five buttons give 123 and four give 99.
  // Paste is offered for text replies and for sent files, but not for opened files, web pages,
  // passwords or a missing file.
  const Case cases[] = {
      {0, 2, kParked, 26, 50, 99},       // first row: no up
      {6, 2, 26, 50, 74, 123},            // a middle text reply: everything
      {5, 2, 26, 50, 74, 123},            // send file: paste too
      {1, kParked, 2, 26, 50, 99},        // open file: no paste
      {2, kParked, 2, 26, 50, 99},        // web page
      {3, kParked, 2, 26, 50, 99},        // password
      {4, kParked, 2, 26, 50, 99},        // a missing file
      {7, 2, 26, kParked, 50, 99},        // last row: no down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RightClickRow(c.row);
    EXPECT_TRUE(Bar().visible);
    EXPECT_EQ(Left("超级按钮_贴入"), c.paste);
    EXPECT_EQ(Left("超级按钮_上"), c.up);
    EXPECT_EQ(Left("超级按钮_下"), c.down);
    EXPECT_EQ(Left("超级按钮_改"), c.modify);
    EXPECT_EQ(Left("超级按钮_删"), c.modify + 24);
    EXPECT_EQ(Bar().place.width, c.width);
    user().PointerLeave("GroupList1");
  }
}

TEST_F(RowActionsTest, OnlyRowGetsModifyAndDeleteWithPasteWhenItCanBePasted) {
  EnableAllGroups();
  WriteStore(1, {Reply("唯一")});
  WriteStore(2, {{0, 3, "网页", "https://a"}});
  Start();
  struct Case {
    int group;
    int paste;
    int width;
  };
  // With a single row, up and down are both parked. Paste, modify and delete give 2 + 24 + 49 =
  // 75, and modify and delete alone give 2 + 49 = 51.
  for (const Case c : {Case{1, 2, 2 + 24 + 49}, Case{2, kParked, 2 + 49}}) {
    SCOPED_TRACE(c.group);
    const std::string list = "GroupList" + std::to_string(c.group);
    user().Click(c.group == 1 ? "超级按钮_聊一" : "超级按钮_聊二");
    user().MoveMouse(list, 100, 13);
    user().RightButtonDown(list, 100, 13);
    EXPECT_EQ(Bar().place.width, c.width);
    EXPECT_EQ(Left("超级按钮_贴入"), c.paste);
    EXPECT_EQ(Left("超级按钮_上"), kParked);
    EXPECT_EQ(Left("超级按钮_下"), kParked);
  }
}

TEST_F(RowActionsTest, BarLiesOverTheRowAndEnds36PixelsBeforeTheCommentColumnEnds) {
  std::vector<PhraseEntry> entries;
  for (int i = 0; i < 52; ++i) entries.push_back(Reply("行" + std::to_string(i)));
  WriteStore(1, entries);
  Start();

  // Row 2 ends at 81, so the bar's top is 81 + 36 = 117, and pressing at x = 100 puts its left at
  // 92.
  RightClickRow(2, 100);  // y = 67: the row ends at 81
  EXPECT_EQ(Bar().place.top, 81 + 36);
  EXPECT_EQ(Bar().place.left, 92);
  EXPECT_EQ(Bar().place.width, 123);

  // Pressing at x = 330 would carry the bar past the list, so its right edge is held at 304.
  RightClickRow(3, 330);
  EXPECT_EQ(Bar().place.left + Bar().place.width, 304);
  const Rect before = Bar().place;

  // Row 50 lies beyond the located rows, so the bar stays open at its last place instead of
  // moving.
  user().MoveMouse("GroupList1", 100, 1360);  // row 50, beyond the located rows
  user().RightButtonDown("GroupList1", 100, 1360);
  EXPECT_TRUE(Bar().visible);
  EXPECT_EQ(Bar().place.top, before.top);
  EXPECT_EQ(Bar().place.left, before.left);
}

TEST_F(RowActionsTest, MovingOntoTheBarKeepsItAndTheRowButLeavingElsewhereClosesIt) {
  WriteStore(1, {Reply("甲"), Reply("乙"), Reply("丙")});
  Start();
  RightClickRow(1);
  ASSERT_TRUE(Bar().visible);

  // Leaving onto a bar button keeps the bar and the selection but hides the tip. The button still
  // acts on row 1, so moving it down puts 乙 at index 2.
  user().PointerLeave("GroupList1", "超级按钮_下");  // onto one of its buttons
  EXPECT_TRUE(Bar().visible);
  EXPECT_EQ(Get("GroupList1").selection, 1);
  EXPECT_FALSE(Get("气球提示框_文本提示").visible);
  user().Click("超级按钮_下");
  EXPECT_EQ(ReadStore(1)[2].comment, "乙");

  RightClickRow(0);
  // Leaving to any other control closes the bar and clears the selection.
  user().PointerLeave("GroupList1", "超级按钮_编辑");  // elsewhere in the window
  EXPECT_FALSE(Bar().visible);
  EXPECT_EQ(Get("GroupList1").selection, -1);
}

TEST_F(RowActionsTest, MovingARowSwapsAllFourFieldsInListAndStore) {
  const PhraseEntry a{1, 1, "甲文件", "C:\\a.txt"};
  const PhraseEntry b{0, 3, "乙网页", "https://b"};
  // The password is stored in protected form so that the record compares equal after it is moved.
  const PhraseEntry c{0, 4, "丙密码", StoredPassword("secret")};
  WriteStore(1, {a, b, c});
  Start();
  const std::vector<ListRow> rows = Rows(1);

  RightClickRow(1);
  user().Click("超级按钮_上");
  EXPECT_FALSE(Bar().visible);
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{b, a, c}));
  ASSERT_EQ(Rows(1).size(), 3u);
  for (int i : {0, 1}) {
    // Row i now shows what row 1 - i showed before the move.
    EXPECT_EQ(Rows(1)[i].image, rows[1 - i].image) << i;
    EXPECT_EQ(Rows(1)[i].comment, rows[1 - i].comment) << i;
    EXPECT_EQ(Rows(1)[i].displayText, rows[1 - i].displayText) << i;
  }
  // The selection stays on row 1, where the pointer is.
  EXPECT_EQ(Get("GroupList1").selection, 1);

  RightClickRow(1);  // the row that moved down, now at 1, moves on down
  user().Click("超级按钮_下");
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{b, c, a}));
  EXPECT_EQ(Rows(1)[2].comment, "甲文件");
  // Entry a keeps image 5 after the move because its flag is 1, and the password row still shows
  // only stars.
  EXPECT_EQ(Rows(1)[2].image, 5);
  EXPECT_EQ(Rows(1)[1].displayText, "******");
  EXPECT_EQ(Get("GroupList1").selection, 1);
}

TEST_F(RowActionsTest, MovingTheEntryTheEditorShowsReloadsTheEditor) {
  WriteStore(1, {Reply("一"), Reply("二"), Reply("三")});
  Start();
  RightClickRow(1);
  user().Click("超级按钮_改");
  ASSERT_EQ(Get("编辑框_快回语录").caption, "二");
  user().Click("超级按钮_返回");

  // Down trades rows 1 and 2 and up trades rows 0 and 1. Either way row 1 changes, and the open
  // editor must follow it.
  for (const char* move : {"超级按钮_下", "超级按钮_上"}) {
    SCOPED_TRACE(move);
    RightClickRow(1);
    user().Click(move);
    // Serial 2 now holds the entry that came to row 1.
    EXPECT_EQ(Get("编辑框_快回语录").caption, Rows(1)[1].comment);
  }
}

TEST_F(RowActionsTest, ModifyOpensTheEditorOnTheRowsEntry) {
  WriteStore(1, {Reply("一"), {0, 3, "官网", "https://example.com"}, Reply("三")});
  Start();
  RightClickRow(1);
  user().Click("超级按钮_改");

  EXPECT_FALSE(Bar().visible);
  // Modify switches to page 5 and fills the editor from the record. The serial combo lists 1 to 3
  // at index 1 for row 1, and the function combo is at the record's kind, 3.
  EXPECT_EQ(Get("选择夹1").currentPage, 5);
  EXPECT_TRUE(desktop().window.OwnWindowTakesFocus());
  EXPECT_EQ(Get("组合框_序号").items, (std::vector<GbText>{"1", "2", "3"}));
  EXPECT_EQ(Get("组合框_序号").selection, 1);
  EXPECT_EQ(Get("组合框_功能").selection, 3);
  EXPECT_EQ(Get("编辑框_注释").caption, "官网");
  EXPECT_EQ(Get("编辑框_网址").caption, "https://example.com");
  for (const char* hidden : {"超级按钮_清除内容", "超级按钮_编辑", "超级按钮_妙语连珠"}) {
    EXPECT_FALSE(Get(hidden).visible) << hidden;
  }

  user().Type("编辑框_网址", "https://example.org");
  user().Click("超级按钮_保存");
  // Saving rewrites record 1 in place and leaves the count at 3.
  EXPECT_EQ(ReadStore(1)[1], (PhraseEntry{0, 3, "官网", "https://example.org"}));
  EXPECT_EQ(ReadStore(1).size(), 3u);
}

TEST_F(RowActionsTest, DeleteRemovesTheRowAndRecordAndResetsTheEditor) {
  WriteStore(1, {Reply("一"), Reply("二"), Reply("三")});
  Start();
  RightClickRow(1);
  user().Click("超级按钮_改");
  // Opening the editor on row 1 and leaving it again gives the delete an editor state to reset.
  user().Click("超级按钮_返回");

  RightClickRow(0);
  // Deleting row 0 removes the record, the row and one from both counts. It also empties the
  // serial combo and the content edit and shows no tip.
  user().Click("超级按钮_删");
  EXPECT_FALSE(Bar().visible);
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{Reply("二"), Reply("三")}));
  ASSERT_EQ(Rows(1).size(), 2u);
  EXPECT_EQ(Rows(1)[0].comment, "二");
  EXPECT_EQ(app().phrases.Group(1).entryCount, 2);
  EXPECT_EQ(app().phrases.Current().entryCount, 2);
  EXPECT_TRUE(Get("组合框_序号").items.empty());
  EXPECT_EQ(Get("编辑框_快回语录").caption, "");
  EXPECT_EQ(TakeTip(), "");

  // With two entries left, the new entry gets serial 3, which is index 2 in the combo.
  user().Click("超级按钮_编辑");  // the next new entry is serial 3
  EXPECT_EQ(Get("组合框_序号").selection, 2);
}

}  // namespace
}  // namespace quillo
