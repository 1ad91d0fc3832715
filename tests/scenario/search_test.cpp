// The search window driven as the user drives it: the hotkey or the search button opens it
// beside the caret of the chat in front, typing finds entries, Enter delivers into that chat
// (which is in front again), Esc gives the front back; and the index follows every change of
// the stores without a restart.
#include <gtest/gtest.h>

#include <functional>

#include "../support/chat_desk.h"
#include "core/storage/file.h"
#include "core/storage/settings_file.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"

namespace quillo {
namespace {

using testing::kChatWindow;
using testing::kDesktopWindow;
using testing::Reply;
using testing::StoredPassword;

const KeyChord kCtrlAltF(Key::kF, kWithControl | kWithAlt);
constexpr char kQuery[] = "编辑框_查找";
constexpr char kResults[] = "超级列表框_查找结果";

class SearchTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  void SetUp() override {
    Groups({{{0, kTextReply, "您好", "您好，请问有什么可以帮您？"},
             {0, kTextReply, "稍等", "请稍等，我查一下"},
             {0, kPasswordInput, "邮箱密码", StoredPassword("secret请稍")},
             {0, kTextReply, "回复甲", "甲"},
             {0, kTextReply, "回复乙", "乙"},
             {0, kTextReply, "回复丙", "丙"}},
            {{0, kTextReply, "报价", "价格表见附件"}, {0, kTextReply, "Good\r\nMorning", "morning all"}}});
    StoreSetting("分组配置", "分组一", "1|聊 天|");
    StoreSetting("分组配置", "分组二", "1|售 前|");
    Start();
    Desktop().loop.JoinWorkers();  // the index is read off the UI thread
    ChooseSendMode(1);
  }
  void StoreSetting(std::string_view section, std::string_view key, std::string_view value) {
    SettingsFile(DataFolder() + "\\Set up.ini").WriteSetting(section, key, value);
  }
  HeadlessWidgets& User() { return program->backend; }
  bool Open() { return Get("SearchWindow").visible; }
  // The hotkey, then the query typed into the search window.
  void Find(std::string_view query) {
    User().PressKey(kCtrlAltF);
    User().Type(kQuery, query);
  }
  std::vector<GbText> Results() {
    std::vector<GbText> rows;
    for (const ListRow& row : Get(kResults).rows) rows.push_back(row.comment);
    return rows;
  }
  // What a search for `query` lists, the window closed again afterwards.
  std::vector<GbText> Found(std::string_view query) {
    Desktop().loop.JoinWorkers();  // a list fill, then the index's read that follows it
    Desktop().loop.JoinWorkers();
    Find(query);
    std::vector<GbText> rows = Results();
    User().PressKeyIn(kQuery, Key::kEscape);
    return rows;
  }
  void Restart() {
    program.reset();
    system.namedEvents.clear();
    program = std::make_unique<testing::Program>(system);
    ASSERT_TRUE(program->Start());
    Desktop().loop.JoinWorkers();
  }
  void HideTip() { program->widgets.SetVisible(program->widgets.Require("外形框_提示信息"), false); }
};

TEST_F(SearchTest, HotkeyTypingAndEnterDeliverIntoTheChatThatWasInFrontWhichIsInFrontAgain) {
  system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});
  User().PressKey(kCtrlAltF);
  ASSERT_TRUE(Open());
  EXPECT_EQ(system.foreground, Desktop().window.SecondWindow());  // the search has the keys
  EXPECT_EQ(program->widgets.Focus(), program->widgets.Require(kQuery));

  User().Type(kQuery, "请稍");
  // A password is found by its comment only, and never shows its content.
  EXPECT_EQ(Results(), std::vector<GbText>{"[聊 天] 稍等  请稍等，我查一下"});
  const std::size_t before = Desktop().keyboard.Inputs().size();
  User().PressKeyIn(kQuery, Key::kEnter);

  EXPECT_FALSE(Open());
  EXPECT_EQ(system.foreground, kChatWindow);
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"请稍等，我查一下"});
  std::vector<std::vector<Key>> keys;
  for (const InputEvent& input : InputsSince(0, before)) keys.push_back(input.keys);
  EXPECT_EQ(keys, (std::vector<std::vector<Key>>{{Key::kControl, Key::kV}, {Key::kEnter}}));
  ExpectUserClipboardBack();
}

TEST_F(SearchTest, EscClosesAndGivesTheFrontBackWithoutDelivering) {
  Find("您好");
  ASSERT_EQ(Results().size(), 1u);
  User().PressKeyIn(kQuery, Key::kEscape);
  EXPECT_FALSE(Open());
  EXPECT_EQ(system.foreground, kChatWindow);
  EXPECT_TRUE(system.chat.sent.empty());
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
}

TEST_F(SearchTest, ARefusalIsTheSameAsForAClickOnTheRow) {
  struct Case {
    const char* what;
    std::function<void(HeadlessSystem&)> arrange;
  };
  const Case cases[] = {
      {"no window in front", [](HeadlessSystem& s) { s.foreground = 0; }},
      {"the desktop in front", [](HeadlessSystem& s) { s.foreground = kDesktopWindow; }},
      {"a chat running as administrator", [](HeadlessSystem& s) { s.elevatedWindows.insert(kChatWindow); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system.foreground = kChatWindow;
    system.elevatedWindows.clear();
    c.arrange(system);
    const WindowRef front = system.foreground;
    ClickRow(1, 1);
    const std::pair<GbText, GbText> clicked = Tip();
    ASSERT_FALSE(clicked.first.empty());
    HideTip();

    Find("请稍");
    User().PressKeyIn(kQuery, Key::kEnter);
    EXPECT_EQ(Tip(), clicked);
    EXPECT_EQ(system.foreground, front);
    EXPECT_TRUE(system.chat.sent.empty());
    EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
    HideTip();
  }
}

TEST_F(SearchTest, EnterAfterTheChatHasClosedRefusesAtOnce) {
  Find("请稍");
  system.closedWindows.insert(kChatWindow);
  const std::uint64_t before = Desktop().loop.TickCount();
  User().PressKeyIn(kQuery, Key::kEnter);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Tip().first, "请选择输入窗口~");
  EXPECT_EQ(Desktop().loop.TickCount(), before);  // no wait for a window that cannot come back
  EXPECT_TRUE(system.chat.sent.empty());
}

TEST_F(SearchTest, UpDownAndTheWheelMoveTheSelectionThatEnterDeliversAndAClickDeliversToo) {
  Find("回复");
  ASSERT_EQ(Results().size(), 3u);
  struct Step {
    std::function<void()> act;
    int selected;
  };
  const Step steps[] = {
      {[] {}, 0},
      {[&] { User().PressKeyIn(kQuery, Key::kDown); }, 1},
      {[&] { User().PressKeyIn(kQuery, Key::kDown); }, 2},
      {[&] { User().PressKeyIn(kQuery, Key::kDown); }, 2},  // stays on the last
      {[&] { User().PressKeyIn(kQuery, Key::kUp); }, 1},
      {[&] { User().TurnWheel(kResults, 120); }, 0},  // away from the user: up
      {[&] { User().TurnWheel("SearchWindow", -240); }, 2},
      {[&] { User().TurnWheel(kQuery, 120); }, 1},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act();
    EXPECT_EQ(Get(kResults).selection, steps[i].selected) << "step " << i;
  }
  User().PressKeyIn(kQuery, Key::kEnter);
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"乙"});

  Find("回复");
  User().ClickRow(kResults, 2);
  EXPECT_EQ(system.chat.sent, (std::vector<GbText>{"乙", "丙"}));
  EXPECT_EQ(system.foreground, kChatWindow);
}

TEST_F(SearchTest, OpensBelowTheCaretOrBesideThePointerOnTheChatsMonitorInsideItsWorkArea) {
  system.monitors = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  system.windows[kChatWindow] = {"客户", "QQ.exe", {2000, 100, 800, 600}};
  struct Case {
    const char* what;
    std::optional<Rect> caret;
    ScreenPoint pointer;
    Rect expected;
  };
  const Case cases[] = {
      {"below the caret", Rect{2100, 500, 2, 20}, {10, 10}, {2100, 524, 380, 302}},
      {"above a caret near the bottom", Rect{2100, 900, 2, 20}, {10, 10}, {2100, 594, 380, 302}},
      {"inside the right edge", Rect{3150, 300, 2, 20}, {10, 10}, {2820, 324, 380, 302}},
      {"beside the pointer, kept on the chat's monitor", std::nullopt, {100, 200}, {1920, 220, 380, 302}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system.carets.clear();
    if (c.caret) system.carets[kChatWindow] = *c.caret;
    Desktop().others.SetPointer(c.pointer);
    User().PressKey(kCtrlAltF);
    EXPECT_EQ(Get("SearchWindow").place, c.expected);
    User().PressKeyIn(kQuery, Key::kEscape);
  }
}

TEST_F(SearchTest, TheIndexFollowsEveryChangeOfTheStoresWithoutARestart) {
  ASSERT_EQ(Found("价格"), std::vector<GbText>{"[售 前] 报价  价格表见附件"});
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* query;
    std::vector<GbText> expected;
  };
  const Case cases[] = {
      {"a new entry saved in the editor",
       [&] {
         User().Click("超级按钮_编辑");
         User().Type("编辑框_快回语录", "新的话");
         User().Type("编辑框_注释", "新条目");
         User().Click("超级按钮_保存");
         User().Click("超级按钮_返回");
       },
       "新", {"[聊 天] 新条目  新的话"}},
      {"a row moved down",
       [&] {
         User().MoveMouse("GroupList1", 100, 3 * 27 + 13);  // 回复甲
         User().RightButtonDown("GroupList1", 100, 3 * 27 + 13);
         User().Click("超级按钮_下");
       },
       "回复", {"[聊 天] 回复乙  乙", "[聊 天] 回复甲  甲", "[聊 天] 回复丙  丙"}},
      {"a row deleted",
       [&] {
         User().MoveMouse("GroupList1", 100, 4 * 27 + 13);  // 回复甲, moved down
         User().RightButtonDown("GroupList1", 100, 4 * 27 + 13);
         User().Click("超级按钮_删");
       },
       "回复", {"[聊 天] 回复乙  乙", "[聊 天] 回复丙  丙"}},
      {"a group renamed", [&] {
         User().Type("编辑框_聊二", "报价单");
         User().LoseFocus("编辑框_聊二");
       },
       "价格", {"[报价单] 报价  价格表见附件"}},
      {"a group disabled", [&] { User().Click("选择框_分组二"); }, "价格", {}},
      {"the stores replaced by a restore",
       [&] {
         ASSERT_TRUE(ReplaceGroupStore(StorePath(1), kDefaultStorePassword, {Reply("还原的话")}));
         App().phrases.ReloadFromStores();
       },
       "还原", {"[聊 天] 还原的话  还原的话"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(Found(c.query), c.expected);
  }
}

// At start-up the index is built from the entries the list fill read, and the stores are not
// read again: a store changed behind the program's back after that read shows in neither.
TEST_F(SearchTest, AtStartUpTheIndexHoldsWhatTheListFillReadWithoutReadingTheStoresAgain) {
  program.reset();
  system.namedEvents.clear();
  program = std::make_unique<testing::Program>(system);
  Desktop().loop.HoldPosts(true);
  ASSERT_TRUE(App().OnCreated());
  Desktop().loop.WaitForWorkers();  // the list fill read the stores; its rows wait
  ASSERT_TRUE(ReplaceGroupStore(StorePath(2), kDefaultStorePassword, {Reply("换过的话")}));
  Desktop().loop.HoldPosts(false);
  Desktop().loop.JoinWorkers();
  Desktop().loop.WaitProcessingEvents(1100);
  EXPECT_EQ(Get("GroupList2").rows.at(0).comment, "报价");
  EXPECT_EQ(Found("价格"), std::vector<GbText>{"[售 前] 报价  价格表见附件"});
  EXPECT_EQ(Found("换过"), std::vector<GbText>{});
}

// A group without a store at start-up has no entries for the list fill to hand on; its first
// saved entry is found all the same.
TEST_F(SearchTest, AGroupWhoseStoreWasMissingAtStartUpIsFollowedOnceItHasEntries) {
  User().Click("选择框_分组三");
  User().Click("超级按钮_聊三");
  User().Click("超级按钮_编辑");
  User().Type("编辑框_快回语录", "第三组的话");
  User().Type("编辑框_注释", "三组条目");
  User().Click("超级按钮_保存");
  User().Click("超级按钮_返回");
  EXPECT_EQ(Found("三组"), std::vector<GbText>{"[售 后] 三组条目  第三组的话"});
}

// A group is read and built again on a worker after a change; until the UI thread takes the
// built group, a search finds the group as it was.
TEST_F(SearchTest, ASearchWhileAGroupIsRebuiltFindsItAsItWasUntilTheNewOneIsTaken) {
  Desktop().loop.HoldPosts(true);
  User().Click("超级按钮_编辑");
  User().Type("编辑框_快回语录", "新的话");
  User().Type("编辑框_注释", "新条目");
  User().Click("超级按钮_保存");
  User().Click("超级按钮_返回");
  Desktop().loop.WaitForWorkers();  // read and built; what the worker posted waits
  Find("新");
  EXPECT_EQ(Results(), std::vector<GbText>{});
  User().PressKeyIn(kQuery, Key::kEscape);
  Desktop().loop.HoldPosts(false);
  EXPECT_EQ(Found("新"), std::vector<GbText>{"[聊 天] 新条目  新的话"});
}

// A result row with its marked letters between 【 and 】.
std::string WithMarks(const ListRow& row) {
  std::string text = row.comment;
  for (auto mark = row.marks.rbegin(); mark != row.marks.rend(); ++mark) {
    text.insert(mark->second, "】");
    text.insert(mark->first, "【");
  }
  return text;
}

TEST_F(SearchTest, EachResultRowMarksTheLettersTheQueryMatched) {
  struct Case {
    const char* query;
    std::string firstRow;
  };
  const Case cases[] = {
      {"nh", "[聊 天] 【您好】  您好，请问有什么可以帮您？"},
      {"nihao", "[聊 天] 【您好】  您好，请问有什么可以帮您？"},
      {"qsd", "[聊 天] 稍等  【请稍等】，我查一下"},
      // A line break of the comment is one space in the row: the marks move with it.
      {"MORN", "[售 前] Good 【Morn】ing  morning all"},
      {"all", "[售 前] Good Morning  morning 【all】"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    Find(c.query);
    const std::vector<ListRow>& rows = Get(kResults).rows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(WithMarks(rows[0]), c.firstRow);
    User().PressKeyIn(kQuery, Key::kEscape);
  }
}

// A query typed a letter at a time: a keystroke whose search stopped at the window's limit
// has all its matches found on a worker, and the next keystroke checks only those; each
// keystroke lists what the whole query lists, whether that work is done or still running.
TEST_F(SearchTest, TypingLetterByLetterListsWhatEachWholeQueryLists) {
  std::vector<PhraseEntry> replies;
  for (int i = 0; i < 60; ++i) replies.push_back({0, kTextReply, "好的" + std::to_string(i), "收到"});
  replies.push_back({0, kTextReply, "到站", "黄庄到了"});  // past the limit, and in a content
  program.reset();  // the stores are written anew while nothing holds them
  for (int group = 1; group <= 2; ++group) ASSERT_TRUE(DeleteFileAt(StorePath(group)));
  Groups({replies, {{0, kTextReply, "黄河", "huanghe"}}});
  Restart();
  Find("h");
  ASSERT_EQ(Results().size(), 50u);
  struct Keystroke {
    const char* typed;
    bool workDone;  // the work of the keystroke before has come back
    std::vector<GbText> rows;
  } keystrokes[] = {
      {"hu", true, {"[聊 天] 到站  黄庄到了", "[售 前] 黄河  huanghe"}},
      {"hua", true, {"[聊 天] 到站  黄庄到了", "[售 前] 黄河  huanghe"}},
      {"huan", false, {"[聊 天] 到站  黄庄到了", "[售 前] 黄河  huanghe"}},
      {"huang", false, {"[聊 天] 到站  黄庄到了", "[售 前] 黄河  huanghe"}},
      {"huangz", true, {"[聊 天] 到站  黄庄到了"}},
      {"huangh", true, {"[售 前] 黄河  huanghe"}},
      {"huanghe", true, {"[售 前] 黄河  huanghe"}},
  };
  for (const Keystroke& keystroke : keystrokes) {
    if (keystroke.workDone) Desktop().loop.JoinWorkers();
    User().Type(kQuery, keystroke.typed);
    EXPECT_EQ(Results(), keystroke.rows) << keystroke.typed;
  }
}

TEST_F(SearchTest, TheSearchButtonOnAGroupPageOpensTheSameWindow) {
  User().Click("超级按钮_查找");
  EXPECT_TRUE(Open());
  User().Type(kQuery, "您好");
  User().PressKeyIn(kQuery, Key::kEnter);
  EXPECT_EQ(system.chat.sent, std::vector<GbText>{"您好，请问有什么可以帮您？"});
  EXPECT_EQ(system.foreground, kChatWindow);
}

TEST_F(SearchTest, TheHotkeyIsChosenOnTheSettingsPageStoredAndNamedOnlyWhenItCouldBeHad) {
  const ControlId combo = program->widgets.Require("组合框_查找快捷键");
  EXPECT_EQ(Get("超级按钮_查找").tooltip, "查找语录  Ctrl+Alt+F");
  EXPECT_EQ(Get("组合框_查找快捷键").selection, 0);

  system.takenHotkeys.insert(KeyChord(Key::kS, kWithControl | kWithAlt));  // another program's
  const std::vector<GbText>& items = Get("组合框_查找快捷键").items;
  const auto choose = [&](std::string_view item) {
    User().ChooseItem("组合框_查找快捷键",
                      static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin()));
  };
  choose("Ctrl+Shift+F");
  EXPECT_EQ(App().settings.ReadSetting("快捷键", "查找快捷键"), "Ctrl+Shift+F");
  User().PressKey(kCtrlAltF);
  EXPECT_FALSE(Open());  // the old key is gone
  User().PressKey(KeyChord(Key::kF, kWithControl | kWithShift));
  EXPECT_TRUE(Open());
  User().PressKeyIn(kQuery, Key::kEscape);

  choose("Ctrl+Alt+S");  // held by the other program
  EXPECT_EQ(App().search.HotkeyId(), 0);
  EXPECT_EQ(Get("超级按钮_查找").tooltip, "查找语录");

  choose("不使用");
  Restart();
  EXPECT_EQ(App().search.HotkeyId(), 0);
  EXPECT_EQ(program->widgets.Get(combo).selection, 4);
}

}  // namespace
}  // namespace quillo
