#include "ui/window_declaration.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillo {
namespace {

const ControlDecl* FindDecl(std::string_view name) {
  for (const ControlDecl& decl : WindowDeclaration()) {
    if (name == decl.name) return &decl;
  }
  return nullptr;
}

std::map<int, const ControlDecl*> DeclsByTag() {
  std::map<int, const ControlDecl*> byTag;
  for (const ControlDecl& decl : WindowDeclaration()) {
    if (decl.tag != 0) byTag[decl.tag] = &decl;
  }
  return byTag;
}

TEST(WindowDeclarationTest, NamesAreUniqueAndEveryParentIsDeclaredBeforeItsChildren) {
  std::set<std::string> seen;
  int roots = 0;
  for (const ControlDecl& decl : WindowDeclaration()) {
    if (decl.parent == nullptr) {
      ++roots;
    } else {
      EXPECT_TRUE(seen.contains(decl.parent)) << decl.name << " under " << decl.parent;
    }
    EXPECT_TRUE(seen.insert(decl.name).second) << "duplicate " << decl.name;
  }
  EXPECT_EQ(roots, 1);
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
  for (int tag = 301; tag <= 365; ++tag) {
    if (tag > 333 && tag < 351) continue;
    ASSERT_TRUE(byTag.contains(tag)) << tag;
    EXPECT_EQ(byTag.at(tag)->kind, ControlKind::kButton) << tag;
  }
}

TEST(WindowDeclarationTest, TagsBelongToTheirButtons) {
  std::vector<std::pair<int, std::string>> expected = {
      {301, "超级按钮_状态"},        {302, "超级按钮_聊一"},      {305, "超级按钮_表情"},
      {306, "超级按钮_贴入"},        {309, "超级按钮_改"},        {312, "超级按钮_自定义图片删除"},
      {319, "超级按钮_浏览编辑"},    {322, "超级按钮_联系作者"},  {323, "超级按钮_设置"},
      {327, "超级按钮_还原1"},       {329, "超级按钮_使用说明2"}, {332, "超级按钮_软件名称"},
      {333, "超级按钮_妙语连珠"},    {363, "超级按钮_吸附"},      {364, "超级按钮_收缩"},
      {365, "超级按钮_悬浮"},        {273, "超级按钮_最小化"},    {275, "超级按钮_主题蓝"},
      {278, "超级按钮_主题紫"},      {279, "超级按钮_删"},
  };
  for (int k = 1; k <= 12; ++k) expected.emplace_back(350 + k, "超级按钮_叉" + std::to_string(k));
  const auto byTag = DeclsByTag();
  for (const auto& [tag, name] : expected) {
    ASSERT_TRUE(byTag.contains(tag)) << tag;
    EXPECT_EQ(byTag.at(tag)->name, name) << tag;
  }
}

TEST(WindowDeclarationTest, EmoticonPicturesCarryTheirNumberAsTagAndSitOnTheGrid) {
  const auto byTag = DeclsByTag();
  for (int n = 1; n <= 54; ++n) {
    ASSERT_TRUE(byTag.contains(n)) << n;
    EXPECT_EQ(byTag.at(n)->name, "图片框_表情" + std::to_string(n));
    EXPECT_EQ(byTag.at(n)->kind, ControlKind::kPicture);
    EXPECT_STREQ(byTag.at(n)->parent, "外形框2");
  }
  const std::vector<std::pair<std::string, Rect>> places = {
      {"图片框_表情1", {2, 5, 48, 48}},       {"图片框_表情6", {252, 5, 48, 48}},
      {"图片框_表情7", {2, 55, 48, 48}},      {"图片框_表情14", {52, 115, 48, 48}},
      {"图片框_表情30", {252, 225, 48, 48}},  {"图片框_表情42", {252, 335, 48, 48}},
      {"图片框_表情43", {2, 424, 73, 72}},    {"图片框_表情46", {227, 424, 73, 72}},
      {"图片框_表情48", {77, 498, 73, 72}},   {"图片框_表情54", {227, 572, 73, 72}},
      {"超级按钮_叉1", {23, 446, 30, 30}},    {"超级按钮_叉4", {250, 446, 30, 30}},
      {"超级按钮_叉6", {99, 520, 30, 30}},    {"超级按钮_叉11", {174, 594, 30, 30}},
      {"超级按钮_叉12", {250, 594, 30, 30}},
  };
  for (const auto& [name, place] : places) {
    const ControlDecl* decl = FindDecl(name);
    ASSERT_NE(decl, nullptr) << name;
    EXPECT_EQ(decl->place, place) << name;
  }
}

TEST(WindowDeclarationTest, TabPagesHoldTheirPanels) {
  struct Case {
    const char* name;
    const char* tabs;
    int page;
  };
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
    if (decl.page >= 0) {
      EXPECT_EQ(FindDecl(decl.parent)->kind, ControlKind::kTabs) << decl.name;
    }
  }
}

TEST(WindowDeclarationTest, BuildWindowAddsEveryControlUnderItsParent) {
  Widgets widgets;
  BuildWindow(widgets);
  ASSERT_EQ(widgets.Count(), static_cast<int>(WindowDeclaration().size()));
  for (const ControlDecl& decl : WindowDeclaration()) {
    const ControlId id = widgets.Find(decl.name);
    ASSERT_NE(id, kNoControl) << decl.name;
    const Control& control = widgets.Get(id);
    EXPECT_EQ(control.parent, decl.parent ? widgets.Find(decl.parent) : kNoControl) << decl.name;
    EXPECT_EQ(control.place, decl.place) << decl.name;
    EXPECT_EQ(control.caption, decl.caption) << decl.name;
  }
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
  widgets.SetPage(widgets.Find("选择夹1"), 6);
  EXPECT_TRUE(widgets.IsShown(widgets.Find("超级按钮_聊天设置")));
  EXPECT_TRUE(widgets.IsShown(widgets.Find("选择框_腾讯QQ")));
  EXPECT_FALSE(widgets.IsShown(widgets.Find("选择框_开机启动")));
}

}  // namespace
}  // namespace quillo
