/*
 * Checks the static table of control declarations and the widgets BuildWindow makes from it. One
 * group of tests reads WindowDeclaration() directly: unique names, parents declared before their
 * children, unique numeric tags, the emoticon grid's geometry, and tab pages. The other group
 * builds a Widgets, then compares each control with its declaration and checks the initial
 * visibility, tray menu and page switching. FindDecl and DeclsByTag are linear lookups over the
 * same table, and the tests rely on it being in declaration order.
 */
#include "ui/window_declaration.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillo {
namespace {

// Returns the first declaration with this name, or nullptr; names are expected to be unique, which
// a test below checks.
const ControlDecl* FindDecl(std::string_view name) {
  for (const ControlDecl& decl : WindowDeclaration()) {
    if (name == decl.name) return &decl;
  }
  return nullptr;
}

std::map<int, const ControlDecl*> DeclsByTag() {
  std::map<int, const ControlDecl*> byTag;
  for (const ControlDecl& decl : WindowDeclaration()) {
    // Tag 0 means untagged and is left out. A repeated tag would overwrite the earlier entry here,
    // so duplicates are counted separately.
    if (decl.tag != 0) byTag[decl.tag] = &decl;
  }
  return byTag;
}

TEST(WindowDeclarationTest, NamesAreUniqueAndEveryParentIsDeclaredBeforeItsChildren) {
  std::set<std::string> seen;
  int roots = 0;
  // Because seen holds only names met so far, a parent declared after its child fails the check on
  // the next branch.
  for (const ControlDecl& decl : WindowDeclaration()) {
    if (decl.parent == nullptr) {
      ++roots;
      EXPECT_EQ(decl.kind, ControlKind::kWindow) << decl.name << " stands alone but is no window";
    } else {
      EXPECT_TRUE(seen.contains(decl.parent)) << decl.name << " under " << decl.parent;
    }
    EXPECT_TRUE(seen.insert(decl.name).second) << "duplicate " << decl.name;
  }
  // Besides the count, the first declaration must be the main window.
  EXPECT_EQ(roots, 2);  // the main window and the search window
  EXPECT_STREQ(WindowDeclaration().front().name, "MainWindow");
}

TEST(WindowDeclarationTest, TheTrayMenuReadsTopToBottomWithSeparatorsBetweenTheGroups) {
  Widgets widgets;
  BuildWindow(widgets);
  const std::pair<std::string, bool> expected[] = {
      {"悬浮显示", true}, {"靠边隐藏", true}, {"吸附窗口", true}, {"", false},
      {"使用说明", false}, {"", false},       {"退出程序", false},
  };
  const std::vector<MenuItem>& menu = widgets.TrayIcon().menu;
  // Empty captions are separators, and only the three items of the first group are checkable; none
  // start checked.
  ASSERT_EQ(menu.size(), std::size(expected));
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(std::pair(menu[i].caption, menu[i].checkable), expected[i]) << "item " << i;
    EXPECT_FALSE(menu[i].checked) << "item " << i;
  }
}

TEST(WindowDeclarationTest, TagsAreUniqueAndBothThemedSetsAreComplete) {
  std::map<int, int> uses;
  for (const ControlDecl& decl : WindowDeclaration()) {
    if (decl.tag != 0) ++uses[decl.tag];
  }
  for (const auto& [tag, count] : uses) EXPECT_EQ(count, 1) << "tag " << tag << " reused";
  const auto byTag = DeclsByTag();
  // The tested tags are 301–333 and 351–365, skipping 334–350, and every one of them must be a
  // button.
  for (int tag = 301; tag <= 365; ++tag) {
    if (tag > 333 && tag < 351) continue;
    ASSERT_TRUE(byTag.contains(tag)) << tag;
    EXPECT_EQ(byTag.at(tag)->kind, ControlKind::kButton) << tag;
  }
}

// Edges are inclusive, so a rectangle equal to outer counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

// Edges are half-open, so rectangles that only touch do not overlap. For example, a at left 0 with
// width 10 and b at left 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The emoticon page finds picture n by tag n (1-42 built in, 43-54 the custom slots) and slot
// s's delete button by tag 350 + s; the pictures are read row by row, left to right.
TEST(WindowDeclarationTest, EmoticonTagsFindPicturesInReadingOrderAndEachDeleteButtonInItsSlot) {
  const auto byTag = DeclsByTag();
  const ControlDecl* panel = FindDecl("外形框2");
  ASSERT_NE(panel, nullptr);
  for (int n = 1; n <= 54; ++n) {
    ASSERT_TRUE(byTag.contains(n)) << n;
    const ControlDecl& picture = *byTag.at(n);
    EXPECT_EQ(picture.kind, ControlKind::kPicture) << n;
    EXPECT_STREQ(picture.parent, "外形框2") << n;
    // Picture places are relative to the panel, so they are compared against a rectangle of the
    // panel's size at the origin.
    EXPECT_TRUE(Inside(picture.place, {0, 0, panel->place.width, panel->place.height})) << n;
    // Every picture of a kind has the same size, so the grid reads evenly.
    const Rect& first = byTag.at(n < 43 ? 1 : 43)->place;
    EXPECT_EQ(picture.place.width, first.width) << n;
    EXPECT_EQ(picture.place.height, first.height) << n;
    // Pictures 1 and 43 each start their own sequence; 43 is checked against 42 separately below.
    if (n == 1 || n == 43) continue;
    const Rect& before = byTag.at(n - 1)->place;
    const bool sameRow = picture.place.top == before.top;
    // Staying on the same top means moving right; otherwise the picture must start a lower row, so
    // any out-of-order tag fails here.
    EXPECT_TRUE(sameRow ? picture.place.left > before.left : picture.place.top > before.top) << n;
    EXPECT_FALSE(Overlap(picture.place, before)) << n;
  }
  // The custom slots lie below the built-in ones.
  EXPECT_GT(byTag.at(43)->place.top, byTag.at(42)->place.top + byTag.at(42)->place.height);
  for (int slot = 1; slot <= 12; ++slot) {
    ASSERT_TRUE(byTag.contains(350 + slot)) << slot;
    const ControlDecl& button = *byTag.at(350 + slot);
    EXPECT_EQ(button.kind, ControlKind::kButton) << slot;
    // Slot s's button must lie within custom picture 42 + s; slot 1, for example, is tag 351
    // inside picture 43.
    EXPECT_TRUE(Inside(button.place, byTag.at(42 + slot)->place)) << "slot " << slot;
  }
}

TEST(WindowDeclarationTest, TabPagesHoldTheirPanels) {
  struct Case {
    const char* name;
    const char* tabs;
    int page;
  };
  // Page numbers are per tab control. The first control's pages start at 1 here, and the second's
  // at 0.
  const Case cases[] = {
      {"GroupList1", "选择夹1", 1},     {"GroupList2", "选择夹1", 2},
      {"GroupList3", "选择夹1", 3},     {"外形框2", "选择夹1", 4},
      {"外形框3", "选择夹1", 5},        {"外形框5", "选择夹1", 6},
      {"外形框1", "选择夹2", 0},        {"外形框_支持程序", "选择夹2", 1},
      {"外形框6", "选择夹2", 2},
  };
  for (const Case& c : cases) {
    const ControlDecl* decl = FindDecl(c.name);
    ASSERT_NE(decl, nullptr) << c.name;
    EXPECT_STREQ(decl->parent, c.tabs) << c.name;
    EXPECT_EQ(decl->page, c.page) << c.name;
  }
  // Only those are pages: nothing else lies directly on a tab control.
  for (const ControlDecl& decl : WindowDeclaration()) {
    // A non-negative page marks a control placed on a tab page, so its parent must be a tab
    // control.
    if (decl.page >= 0) {
      EXPECT_EQ(FindDecl(decl.parent)->kind, ControlKind::kTabs) << decl.name;
    }
  }
}

TEST(WindowDeclarationTest, BuildWindowAddsEveryControlUnderItsParent) {
  Widgets widgets;
  BuildWindow(widgets);
  // Equal counts mean BuildWindow adds one control per declaration and nothing beyond them.
  ASSERT_EQ(widgets.Count(), static_cast<int>(WindowDeclaration().size()));
  for (const ControlDecl& decl : WindowDeclaration()) {
    const ControlId id = widgets.Find(decl.name);
    ASSERT_NE(id, kNoControl) << decl.name;
    const Control& control = widgets.Get(id);
    // The parent is resolved by name to the built control's id; root windows get kNoControl.
    EXPECT_EQ(control.parent, decl.parent ? widgets.Find(decl.parent) : kNoControl) << decl.name;
    EXPECT_EQ(control.place, decl.place) << decl.name;
    EXPECT_EQ(control.caption, decl.caption) << decl.name;
  }
  // Besides geometry, BuildWindow must carry over combo box items, button fill colours and timer
  // periods from the declarations.
  EXPECT_EQ(widgets.Get("组合框_功能").items,
            (std::vector<GbText>{"快回语录", "发送文件", "打开文件", "打开网页", "密码输入"}));
  EXPECT_EQ(widgets.Get("组合框_联系作者").items.size(), 4u);
  EXPECT_EQ(widgets.Get("超级按钮_主题褐").fill, 0x2A47B7u);
  EXPECT_EQ(widgets.Get("时钟_启动任务").period, 1000);
  EXPECT_EQ(widgets.Get("时钟_总在最前").period, 15000);
  EXPECT_EQ(widgets.Get("时钟_提示信息").period, 0);
}

TEST(WindowDeclarationTest, PopupsAndComponentsStartHidden) {
  Widgets widgets;
  BuildWindow(widgets);
  for (const char* name : {"外形框_提示信息", "外形框_状态", "外形框_右键", "外形框_功能",
                           "时钟_启动任务", "ZIP压缩1", "气球提示框_文本提示", "通用对话框1"}) {
    EXPECT_FALSE(widgets.IsShown(widgets.Find(name))) << name;
  }
  // Page 0 of the main tab control is empty, so no page content shows at first.
  for (const char* name : {"GroupList1", "外形框2", "外形框3", "外形框5"}) {
    EXPECT_FALSE(widgets.IsShown(widgets.Find(name))) << name;
  }
  for (const char* name : {"外形框_主窗口", "标签_软件名", "超级按钮_状态", "图形按钮1"}) {
    EXPECT_TRUE(widgets.IsShown(widgets.Find(name))) << name;
  }
  // Page 6 of 选择夹1 holds 外形框5, so selecting it must show controls beneath it, while 选择框_开机启动 is
  // still expected to stay hidden.
  widgets.SetPage(widgets.Find("选择夹1"), 6);
  EXPECT_TRUE(widgets.IsShown(widgets.Find("超级按钮_聊天设置")));
  EXPECT_TRUE(widgets.IsShown(widgets.Find("选择框_腾讯QQ")));
  EXPECT_FALSE(widgets.IsShown(widgets.Find("选择框_开机启动")));
}

}  // namespace
}  // namespace quillo
