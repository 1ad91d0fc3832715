/*
 * Checks the main page buttons and the settings sub-page buttons against the tab control: which
 * page is current, which controls show, where the highlight label sits and when the phrase buttons
 * are visible.
 */
#include <gtest/gtest.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()); }
  bool Shown(std::string_view name) { return program.widgets.IsShown(program.widgets.Find(name)); }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
};

TEST_F(PagesTest, PageButtonsShowOnePageAndMoveTheHighlight) {
  struct Case {
    const char* button;
    int page;
    const char* shown;
    bool phraseButtons;
  };
  // Each button must make its page current and show a control on it. The highlight label must move
  // to the button's left edge and take its caption. The phrase buttons show only for page 1.
  for (const Case c : {Case{"超级按钮_表情", 4, "图片框_表情1", false},
                       Case{"超级按钮_设置", 6, "选择框_分组一", false},
                       Case{"超级按钮_聊一", 1, "GroupList1", true}}) {
    SCOPED_TRACE(c.button);
    program.backend.Click(c.button);
    EXPECT_EQ(program.Get("选择夹1").currentPage, c.page);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Shown("GroupList1"), c.page == 1);
    EXPECT_EQ(Shown("图片框_表情1"), c.page == 4);
    EXPECT_EQ(program.Get("标签_选中项").place.left, program.Get(c.button).place.left);
    EXPECT_EQ(program.Get("标签_选中项").caption, program.Get(c.button).caption);
    EXPECT_EQ(program.Get("超级按钮_编辑").visible, c.phraseButtons);
    EXPECT_EQ(program.Get("超级按钮_清除内容").visible, c.phraseButtons);
  }
}

TEST_F(PagesTest, SettingsSubPagesSwitchAndHiddenPanelsStayHidden) {
  program.backend.Click("超级按钮_设置");
  EXPECT_TRUE(Shown("选择框_分组一"));
  program.backend.Click("超级按钮_软件设置");
  EXPECT_TRUE(Shown("选择框_开机启动"));
  EXPECT_FALSE(Shown("选择框_分组一"));
  program.backend.Click("超级按钮_联系作者");
  EXPECT_TRUE(Shown("超级按钮_提交反馈"));
  // These panels stay hidden whichever settings sub-page shows.
  for (const char* hidden : {"外形框_提示信息", "外形框_状态", "外形框_右键"}) {
    EXPECT_FALSE(program.Get(hidden).visible) << hidden;
  }
}

}  // namespace
}  // namespace quillo
