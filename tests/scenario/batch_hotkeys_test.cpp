// Batch send of a whole group, and F1-F10 for the first ten entries of group one.
#include <gtest/gtest.h>

#include "../support/chat_desk.h"

namespace quillo {
namespace {

using testing::Entry;

class BatchHotkeysTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    Groups({{Entry(0, "一"), Entry(0, "二"), Entry(0, "三")},
            {Entry(0, "步骤一"), Entry(0, "步骤二"), Entry(3, "https://example.com/"), Entry(0, "步骤三"), Entry(0, "步骤四"),
             Entry(0, "步骤五")}});
    Start();
    ChooseSendMode(1);
  }
  void ChooseBatchGroup(int group) {
    program->backend.ChooseItem("组合框4", group - 1);
    program->backend.Click("选择框_妙语连珠");
  }
  std::vector<std::uint64_t> PasteTimesSince(std::uint64_t start) {
    std::vector<std::uint64_t> times;
    for (const InputEvent& input : Desktop().keyboard.Inputs()) {
      if (input.keys == std::vector<Key>{Key::kControl, Key::kV}) times.push_back(input.at - start);
    }
    return times;
  }
  void PressFunctionKey(int number) { program->backend.PressKey(FunctionKey(number - 1)); }
  void ShowGroup(int number) {
    static constexpr const char* kButtons[] = {"超级按钮_聊一", "超级按钮_聊二", "超级按钮_聊三"};
    program->backend.Click(kButtons[number - 1]);
  }
};

TEST_F(BatchHotkeysTest, ABatchSendsTheGroupInOrderWithTheButtonHiddenMeanwhile) {
  ChooseBatchGroup(2);
  EXPECT_EQ(App().delivery.BatchGroup(), 2);
  EXPECT_EQ(App().settings.ReadSetting("分组配置", "妙语连珠"), "2");
  ShowGroup(2);
  ASSERT_TRUE(Get("超级按钮_妙语连珠").visible);
  std::vector<bool> buttonSeen;
  Desktop().loop.Schedule(500, [&] { buttonSeen.push_back(Get("超级按钮_妙语连珠").visible); });
  const std::uint64_t start = Desktop().loop.TickCount();

  program->backend.Click("超级按钮_妙语连珠");

  EXPECT_EQ(system.chat.sent, (std::vector<GbText>{"步骤一", "步骤二", "步骤三", "步骤四", "步骤五"}));
  // 140 ms per text and a 100 ms pause after every entry; the web page takes only its pause.
  EXPECT_EQ(PasteTimesSince(start), (std::vector<std::uint64_t>{60, 300, 640, 880, 1120}));
  ASSERT_EQ(Desktop().shell.ShellOpens().size(), 1u);
  EXPECT_EQ(buttonSeen, std::vector<bool>{false});
  EXPECT_EQ(Get("GroupList2").selection, -1);
  EXPECT_TRUE(Get("超级按钮_妙语连珠").visible);
}

TEST_F(BatchHotkeysTest, TheBatchButtonStaysHiddenWhenAnotherPageIsShownAtTheEnd) {
  ChooseBatchGroup(2);
  ShowGroup(2);
  Desktop().loop.Schedule(200, [&] { ShowGroup(1); });
  program->backend.Click("超级按钮_妙语连珠");
  // The list being sent does not change with the page.
  EXPECT_EQ(system.chat.sent.size(), 5u);
  EXPECT_FALSE(Get("超级按钮_妙语连珠").visible);
}

TEST_F(BatchHotkeysTest, ComingBackToTheBatchGroupDuringTheBatchDoesNotOfferASecondOne) {
  ChooseBatchGroup(2);
  ShowGroup(2);
  std::vector<bool> buttonSeen;
  Desktop().loop.Schedule(200, [&] { ShowGroup(1); });
  Desktop().loop.Schedule(300, [&] {
    ShowGroup(2);
    buttonSeen.push_back(Get("超级按钮_妙语连珠").visible);
  });
  program->backend.Click("超级按钮_妙语连珠");
  EXPECT_EQ(buttonSeen, std::vector<bool>{false});
  EXPECT_EQ(system.chat.sent.size(), 5u);
  EXPECT_TRUE(Get("超级按钮_妙语连珠").visible);  // back once the batch has ended
}

TEST_F(BatchHotkeysTest, TurningBatchSendOffStoresZero) {
  ChooseBatchGroup(3);
  EXPECT_EQ(App().delivery.BatchGroup(), 3);
  program->backend.Click("选择框_妙语连珠");
  EXPECT_EQ(App().delivery.BatchGroup(), 0);
  EXPECT_EQ(App().settings.ReadSetting("分组配置", "妙语连珠"), "0");
}

TEST_F(BatchHotkeysTest, AKeyHeldByAnotherProgramLeavesItsSlotEmptyAndTheOthersWork) {
  system.takenHotkeys = {Key::kF3};
  program->backend.Click("选择框_快捷键");
  const HotkeyIds& ids = App().delivery.Hotkeys();
  EXPECT_EQ(ids[0], App().search.HotkeyId() + 1);  // the search key came first, at start-up
  EXPECT_EQ(ids[2], 0);
  for (int slot : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_GT(ids[slot], ids[0]) << slot;
  EXPECT_EQ(App().settings.ReadSetting("快捷键", "快捷启用"), "开启");

  ShowGroup(2);  // another page shown: the keys still serve group one
  PressFunctionKey(2);
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"二"});
  EXPECT_EQ(Get("GroupList1").selection, -1);

  // F4 with three entries; F3 held by the other program; Enter never registered.
  for (Key key : {Key::kF4, Key::kF3, Key::kEnter}) program->backend.PressKey(key);
  EXPECT_EQ(system.chat.sent.size(), 1u);

  program->backend.Click("选择框_快捷键");
  EXPECT_EQ(App().delivery.Hotkeys(), HotkeyIds{});
  EXPECT_EQ(system.takenHotkeys, std::set<KeyChord>{Key::kF3});
  EXPECT_EQ(App().settings.ReadSetting("快捷键", "快捷启用"), "不开启");
}

// The entry comes from its store, not from the row the list shows: a key pressed on a slow
// start, before the lists have been filled, still sends the right entry.
TEST_F(BatchHotkeysTest, AHotkeyBeforeTheListIsFilledSendsTheStoredEntry) {
  App().settings.WriteSetting("快捷键", "快捷启用", "开启");
  RestartBeforeTheListFillArrives();
  ASSERT_TRUE(Get("GroupList1").rows.empty());

  PressFunctionKey(2);
  PressFunctionKey(4);  // group one holds three entries

  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"二"});
}

TEST_F(BatchHotkeysTest, AHotkeyDuringABatchDeliversInTheMiddleOfIt) {
  program->backend.Click("选择框_快捷键");
  ChooseBatchGroup(2);
  ShowGroup(2);
  Desktop().loop.Schedule(100, [&] { PressFunctionKey(1); });
  program->backend.Click("超级按钮_妙语连珠");
  EXPECT_EQ(system.chat.sent,
            (std::vector<GbText>{"步骤一", "一", "步骤二", "步骤三", "步骤四", "步骤五"}));
}

TEST_F(BatchHotkeysTest, AHotkeyWhileTheProgramsOwnFileDialogIsInFrontIsRefused) {
  program->backend.Click("选择框_快捷键");
  program->backend.Click("超级按钮_编辑");
  program->backend.ChooseItem("组合框_功能", 2);
  std::vector<std::pair<GbText, GbText>> tips;
  Desktop().loop.Schedule(100, [&] {
    PressFunctionKey(1);
    tips.push_back(Tip());
  });
  Desktop().dialogs.AnswerNextFileDialog("D:\\a.txt", 300);

  program->backend.Click("超级按钮_浏览编辑");

  EXPECT_EQ(tips, (std::vector<std::pair<GbText, GbText>>{{"请选择输入窗口~", "3"}}));
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
}

}  // namespace
}  // namespace quillo
