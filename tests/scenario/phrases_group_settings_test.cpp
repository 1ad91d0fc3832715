#include "phrases_fixture.h"

#include <functional>

namespace quillo {
namespace {

class GroupSettingsTest : public testing::PhrasesTest {
 protected:
  int Left(const char* button) { return Get(button).place.left; }
  int Width(const char* button) { return Get(button).place.width; }
  GbText Stored(std::string_view key) {
    return SettingsFile(DataFolder() + "\\Set up.ini").ReadSetting("分组配置", key, "<none>");
  }
  // Types a new name into a group's name edit and leaves it.
  void Rename(const char* edit, std::string_view name) {
    user().Type(edit, name);
    user().LoseFocus(edit);
  }
};

TEST_F(GroupSettingsTest, ButtonsFollowEachOtherFromTheLeftAtTheirNamesWidths) {
  EnableAllGroups();
  Start();
  user().Click("超级按钮_设置");
  struct Case {
    const char* step;
    std::function<void()> act;
    int one, two, three, emoticons, settings;
    int widthOne;
  };
  // The buttons sit 2 pixels apart, so each left is the previous left plus its width plus 2, for
  // example 4 + 46 + 2 = 52. The widths fit 16 plus 6 per byte of the name: 5 bytes give 46, 4
  // bytes give 40 and an empty name gives 16. A hidden group two takes no place, so group three
  // moves to 52.
  const Case cases[] = {
      {"all three on", [] {}, 4, 52, 100, 148, 196, 46},
      {"group two off", [&] { user().Click("选择框_分组二"); }, 4, -1, 52, 100, 148, 46},
      {"a 4-byte name", [&] { Rename("编辑框_聊一", "客服"); }, 4, -1, 46, 94, 142, 40},
      {"group two on again", [&] { user().Click("选择框_分组二"); }, 4, 46, 94, 142, 190, 40},
      {"an empty name", [&] { Rename("编辑框_聊一", ""); }, 4, 22, 70, 118, 166, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(Left("超级按钮_聊一"), c.one);
    // A hidden button's left is not checked, only its visibility, so -1 marks group two as off.
    if (c.two >= 0) {
      EXPECT_EQ(Left("超级按钮_聊二"), c.two);
    }
    EXPECT_EQ(Get("超级按钮_聊二").visible, c.two >= 0);
    EXPECT_EQ(Left("超级按钮_聊三"), c.three);
    EXPECT_EQ(Left("超级按钮_表情"), c.emoticons);
    EXPECT_EQ(Left("超级按钮_设置"), c.settings);
    EXPECT_EQ(Width("超级按钮_聊一"), c.widthOne);
    EXPECT_EQ(Left("标签_选中项"), c.settings);  // the settings page is shown
  }
  // After the last step group one has an empty caption and stores "1||", which is the enabled flag
  // followed by a blank name between bars.
  EXPECT_EQ(Get("超级按钮_聊一").caption, "");
  EXPECT_EQ(Stored("分组一"), "1||");
  EXPECT_EQ(Stored("分组二"), "1|售 前|");
}

TEST_F(GroupSettingsTest, NameEditTakesTheFocusAndGivesUpActivationWhenLeft) {
  Start();
  user().Type("编辑框_聊一", "客服");
  // While the edit holds the focus the window can be activated. The caption and stored value stay
  // unchanged until the edit is left.
  EXPECT_TRUE(Activatable());
  EXPECT_EQ(widgets().Focus(), widgets().Find("编辑框_聊一"));
  EXPECT_EQ(Get("超级按钮_聊一").caption, "聊 天");  // not before the edit is left

  user().LoseFocus("编辑框_聊一");
  EXPECT_FALSE(Activatable());
  EXPECT_EQ(Get("超级按钮_聊一").caption, "客服");
  EXPECT_EQ(Stored("分组一"), "1|客服|");
}

TEST_F(GroupSettingsTest, RenamingADisabledGroupWaitsUntilItIsEnabled) {
  Start();
  // A disabled group keeps the typed name without storing it or showing its button. Enabling the
  // group shows the name at the 4-byte width of 40 and stores the flag and the name together.
  Rename("编辑框_聊二", "新组");
  EXPECT_FALSE(Get("超级按钮_聊二").visible);
  EXPECT_EQ(Stored("分组二"), "<none>");

  user().Click("选择框_分组二");
  EXPECT_TRUE(Get("超级按钮_聊二").visible);
  EXPECT_EQ(Get("超级按钮_聊二").caption, "新组");
  EXPECT_EQ(Width("超级按钮_聊二"), 40);
  EXPECT_EQ(Stored("分组二"), "1|新组|");

  // Renaming after disabling again stores only the flag change, and the stored name stays the
  // earlier one.
  user().Click("选择框_分组二");
  Rename("编辑框_聊二", "又改");
  EXPECT_EQ(Stored("分组二"), "0|新组|");
}

TEST_F(GroupSettingsTest, NameWithABarIsStoredAsTypedAndThatGroupStartsOffNextTime) {
  EnableAllGroups();
  Start();
  // The bar is stored unescaped, so after restart the stored value reads back with group two
  // unchecked and group three in its place at 52.
  Rename("编辑框_聊二", "售|前");
  EXPECT_EQ(Get("超级按钮_聊二").caption, "售|前");
  EXPECT_EQ(Stored("分组二"), "1|售|前|");

  Restart();
  EXPECT_FALSE(Get("选择框_分组二").checked);
  EXPECT_FALSE(Get("超级按钮_聊二").visible);
  EXPECT_EQ(Left("超级按钮_聊三"), 52);
}

TEST_F(GroupSettingsTest, DisablingGroupOneReleasesTheHotkeys) {
  EnableAllGroups();
  // Hotkeys are switched on before the start, so the start takes all eleven keys.
  Setting("快捷键", "快捷启用", "开启");
  Start();
  ASSERT_EQ(system.takenHotkeys.size(), 11u);  // F1-F10 and the search key

  // Unchecking group one frees F1 to F10 but keeps Ctrl+Alt+F. It also unticks the hotkey box and
  // writes the hotkey setting back as off.
  user().Click("选择框_分组一");
  EXPECT_EQ(system.takenHotkeys, std::set<KeyChord>{KeyChord(Key::kF, kWithControl | kWithAlt)});
  EXPECT_FALSE(Get("选择框_快捷键").checked);
  EXPECT_EQ(app().delivery.Hotkeys(), HotkeyIds{});
  EXPECT_EQ(SettingsFile(DataFolder() + "\\Set up.ini").ReadSetting("快捷键", "快捷启用"), "不开启");
  EXPECT_EQ(Get("选择夹1").currentPage, 1);  // the page shown stays
}

TEST_F(GroupSettingsTest, BatchGroupComboCountsOnlyWhileBatchSendIsOn) {
  Start();
  // Choosing an item while batch send is off changes no batch group and stores nothing.
  user().ChooseItem("组合框4", 2);
  EXPECT_EQ(app().delivery.BatchGroup(), 0);
  EXPECT_EQ(Stored("妙语连珠"), "<none>");

  // The batch group is the combo index plus one, so index 2 gives 3 and index 1 gives 2, and the
  // stored value follows it.
  user().Click("选择框_妙语连珠");  // on, for the group the combo shows
  EXPECT_EQ(app().delivery.BatchGroup(), 3);
  user().ChooseItem("组合框4", 1);
  EXPECT_EQ(app().delivery.BatchGroup(), 2);
  EXPECT_EQ(Stored("妙语连珠"), "2");
}

}  // namespace
}  // namespace quillo
