/*
 * Scenario tests drive the phrase editor through a headless program: each test seeds a group's
 * store with WriteStore, starts the program, clicks and types into named controls, then checks
 * three views that must agree: the store read back from disk, the group list's rows, and the entry
 * counts in app().phrases. TakeTip reads and closes the tip box, so each expected tip is consumed
 * once and a later "" means no new tip was shown. Entering the editor with 超级按钮_编辑 opens an
 * unsaved serial after the stored ones. The first save of that serial appends it, and later saves
 * overwrite it.
 */
#include "phrases_fixture.h"

#include "phrases/group_store.h"

namespace quillo {
namespace {

using testing::DamageStoredText;
using testing::Reply;
using testing::StoredPassword;

// The helpers read controls by name through the fixture's Get, so each call reflects the widget
// state at that moment.
class PhraseEditorTest : public testing::PhrasesTest {
 protected:
  // The serial combo lists 1-based labels. With three stored entries plus the open new serial,
  // they read "1" to "4".
  const std::vector<GbText>& Serials() { return Get("组合框_序号").items; }
  // Zero-based index into Serials(), or -1 when nothing is selected, as after deleting the only
  // entry.
  int Serial() { return Get("组合框_序号").selection; }
  int Kind() { return Get("组合框_功能").selection; }
  ControlId Focused() { return widgets().Focus(); }
  ControlId Id(std::string_view name) { return widgets().Find(name); }
  // Which of the reply edit and the three one-line panels shows.
  std::string ShownInput() {
    // Joins the names of the shown controls in a fixed order. A single expected name therefore
    // also proves the other three are hidden, and "" means none shows.
    std::string shown;
    for (const char* input : {"编辑框_快回语录", "外形框_路径", "外形框_网址", "外形框_密码"}) {
      if (Shown(input)) shown += input;
    }
    return shown;
  }
  GbText Text(std::string_view name) { return Get(name).caption; }
};

// With three stored entries, entering opens index 3 (label "4"), prefilled from the clipboard. The
// first save appends record 4 and the second overwrites that same record, so the store stays at
// four.
TEST_F(PhraseEditorTest, NewEntryInAGroupOfThreeAppendsOnceAndThenOverwrites) {
  WriteStore(1, {Reply("一"), Reply("二"), Reply("三")});
  CopyText("剪贴板里的话");
  Start();

  user().Click("超级按钮_编辑");
  EXPECT_EQ(Serials(), (std::vector<GbText>{"1", "2", "3", "4"}));
  EXPECT_EQ(Serial(), 3);
  EXPECT_EQ(Get("选择夹1").currentPage, 5);
  EXPECT_TRUE(Activatable());
  for (const char* hidden : {"超级按钮_清除内容", "超级按钮_编辑", "超级按钮_妙语连珠"}) {
    EXPECT_FALSE(Get(hidden).visible) << hidden;
  }
  // The clipboard text seeds a new entry's reply edit. The empty comment leaves the placeholder
  // 透明标签7 visible.
  EXPECT_EQ(Text("编辑框_快回语录"), "剪贴板里的话");
  EXPECT_EQ(Text("编辑框_注释"), "");
  EXPECT_TRUE(Get("透明标签7").visible);
  EXPECT_EQ(ShownInput(), "编辑框_快回语录");

  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
  std::vector<PhraseEntry> stored = ReadStore(1);
  ASSERT_EQ(stored.size(), 4u);
  // The empty comment was filled from the content on save, so comment and content both hold the
  // clipboard text, with invalid 0 and kind 0.
  EXPECT_EQ(stored[3], (PhraseEntry{0, 0, "剪贴板里的话", "剪贴板里的话"}));
  ASSERT_EQ(Rows(1).size(), 4u);
  EXPECT_EQ(Rows(1)[3].comment, "剪贴板里的话");
  EXPECT_EQ(Rows(1)[3].displayText, "剪贴板里的话");
  EXPECT_EQ(app().phrases.Group(1).entryCount, 4);
  EXPECT_EQ(app().phrases.Current().entryCount, 4);

  // The selection is still index 3, so this save must overwrite record 4 rather than add a fifth.
  user().Type("编辑框_快回语录", "改过的话");
  user().Type("编辑框_注释", "改");
  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
  stored = ReadStore(1);
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[3], (PhraseEntry{0, 0, "改", "改过的话"}));
  ASSERT_EQ(Rows(1).size(), 4u);
  EXPECT_EQ(Rows(1)[3].comment, "改");
  EXPECT_EQ(Rows(1)[3].displayText, "改过的话");
  EXPECT_EQ(Serial(), 3);

  // Leaving the editor returns 选择夹1 to page 1, the window stops taking focus, and 超级按钮_编辑 shows
  // again.
  user().Click("超级按钮_返回");
  EXPECT_EQ(Get("选择夹1").currentPage, 1);
  EXPECT_FALSE(Activatable());
  EXPECT_TRUE(Get("超级按钮_编辑").visible);
}

TEST_F(PhraseEditorTest, EachKindShowsItsInputRefusesEmptyContentAndGeneratesItsComment) {
  // An existing file is needed so the path kinds save with invalid 0; a missing path is covered by
  // MissingFileIsSavedMarkedInvalidWithImageFive.
  const GbText existing = DataFolder() + "\\报价单.txt";
  MakeDataFolder();
  ASSERT_TRUE(WriteFileAtomically(existing, "x"));
  Start();
  struct Case {
    int kind;
    const char* input;
    const char* shown;
    const char* emptyMessage;
    GbText content;
    GbText comment;
  };
  // Each case gives the 组合框_功能 index, the control typed into, and the panel expected shown. Kinds
  // 1 and 2 share 编辑框_路径 inside 外形框_路径. It also gives the refusal for empty content and the
  // comment 超级按钮_生成 must produce; the password's comment hides its content.
  const Case cases[] = {
      {0, "编辑框_快回语录", "编辑框_快回语录", "没有内容，让我保存啥？", "谢谢惠顾\r\n再见",
       "谢谢惠顾\r\n再见"},
      {1, "编辑框_路径", "外形框_路径", "没有文件，让我保存啥？", existing, "发送：报价单.txt"},
      {2, "编辑框_路径", "外形框_路径", "没有文件，让我保存啥？", existing, "打开：报价单.txt"},
      {3, "编辑框_网址", "外形框_网址", "没有网址，让我保存啥？", "https://example.com/q",
       "网页：https://example.com/q"},
      {4, "编辑框_密码", "外形框_密码", "没有密码，让我保存啥？", "abc中", "密码：******"},
  };
  user().Click("超级按钮_编辑");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case opens a fresh serial, so after the five cases the store holds five records.
    user().Click("超级按钮_新增");
    user().ChooseItem("组合框_功能", c.kind);
    EXPECT_EQ(ShownInput(), c.shown);
    // 外形框_功能 shows for every kind except 0.
    EXPECT_EQ(Shown("外形框_功能"), c.kind != 0);
    // Clearing and then saving checks each kind's own empty-content refusal, shown for 3 seconds.
    user().Click("超级按钮_清空");
    user().Click("超级按钮_保存");
    EXPECT_EQ(TakeTip(), std::string("NO ") + c.emptyMessage + " 3");

    user().Type(c.input, c.content);
    user().Click("超级按钮_生成");
    // For kinds 1 and 2 the generated comment carries only the file name, not the folder.
    EXPECT_EQ(Text("编辑框_注释"), c.comment);
    EXPECT_FALSE(Get("透明标签7").visible);
    user().Type("编辑框_注释", "   ");  // blank: generated again on save
    user().Click("超级按钮_保存");
    EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
    // Only kind 4 stores transformed content, the form StoredPassword gives. The other kinds store
    // the typed text unchanged.
    const GbText stored = c.kind == 4 ? StoredPassword(c.content) : c.content;
    EXPECT_EQ(ReadStore(1).back(), (PhraseEntry{0, c.kind, c.comment, stored}));
    // For a valid entry the row's image index equals its kind.
    EXPECT_EQ(Rows(1).back().image, c.kind);
  }
  EXPECT_EQ(ReadStore(1).size(), 5u);
  EXPECT_EQ(Rows(1).back().displayText, "******");  // the password's hover text
}

// The password is edited in a masked field, stored protected, and shown only on request.
TEST_F(PhraseEditorTest, APasswordIsEditedMaskedAndStoredWithNoCharacterOfItInTheFile) {
  Start();
  user().Click("超级按钮_编辑");
  user().Click("超级按钮_新增");
  user().ChooseItem("组合框_功能", 4);
  // The password field starts masked. 超级按钮_显示密码 toggles the mask and switches its caption between
  // "显示" and "隐藏".
  EXPECT_TRUE(Get("编辑框_密码").masked);
  EXPECT_EQ(Text("超级按钮_显示密码"), "显示");
  user().Click("超级按钮_显示密码");
  EXPECT_FALSE(Get("编辑框_密码").masked);
  EXPECT_EQ(Text("超级按钮_显示密码"), "隐藏");
  user().Click("超级按钮_显示密码");
  EXPECT_TRUE(Get("编辑框_密码").masked);

  user().Type("编辑框_密码", "Zq9#口令");
  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
  // The raw file bytes are searched for the ASCII part of the password, so not even a plain
  // fragment may reach the store.
  EXPECT_EQ(ReadWholeFile(StorePath(1))->find("Zq9#"), std::string::npos);
  EXPECT_EQ(ReadStore(1).back().content, StoredPassword("Zq9#口令"));
  EXPECT_EQ(Rows(1).back().comment, "密码：******");
  // A password the system will not protect is not stored at all.
  desktop().vault.protects = false;
  // With desktop().vault.protects false, the save is refused and the last record keeps the earlier
  // protected content.
  user().Type("编辑框_密码", "Other#1");
  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "NO 无法加密，不能保存！ 3");
  EXPECT_EQ(ReadStore(1).back().content, StoredPassword("Zq9#口令"));
  desktop().vault.protects = true;

  // Shown, then another entry opened: the field is masked again.
  user().Click("超级按钮_显示密码");
  // Clearing masks the field again even though it was just shown.
  user().Click("超级按钮_清空");
  EXPECT_TRUE(Get("编辑框_密码").masked);
  // Loading the stored entry restores the plain password into the field, still masked.
  user().ChooseItem("组合框_序号", 0);
  EXPECT_EQ(Text("编辑框_密码"), "Zq9#口令");
  EXPECT_TRUE(Get("编辑框_密码").masked);

  // The store restored for another user or on another computer: nothing to edit but a new one.
  desktop().vault.owner = "someone@elsewhere";
  // With another vault owner the stored content cannot be restored. The field comes back empty and
  // a tip asks for the password to be entered again.
  user().Click("超级按钮_清空");
  user().ChooseItem("组合框_序号", 0);
  EXPECT_EQ(Text("编辑框_密码"), "");
  EXPECT_EQ(TakeTip(), "NO 需在本机重新输入密码 3");
}

// An address a click would refuse is refused at the save already: neither a new entry nor an
// overwrite stores it.
TEST_F(PhraseEditorTest, WebPageEntryWithAnAddressTheShellMayNotOpenIsNotSaved) {
  // Every refused address gives this same tip, shown for 5 seconds.
  const std::string refused = "NO 网址无效，不能保存！ 5";
  Start();
  user().Click("超级按钮_编辑");
  user().Click("超级按钮_新增");
  user().ChooseItem("组合框_功能", 3);
  // This non-http scheme is accepted. It becomes the single stored record that every refused
  // address below must leave unchanged.
  user().Type("编辑框_网址", "weixin://");
  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
  const std::vector<PhraseEntry> stored = ReadStore(1);
  ASSERT_EQ(stored.size(), 1u);
  // Each address is tried twice: as an overwrite of record 1 and as a new entry. The addresses
  // cover path climbing, a quoted program after an address, a bare file path and a script scheme.
  for (const char* address : {"www.\\..\\notepad.exe", "www.x.com\\..\\..\\tool.exe",
                              "https://a.cn \"C:\\tool.exe\"", "C:\\Windows\\notepad.exe",
                              "javascript:alert(1)"}) {
    SCOPED_TRACE(address);
    user().Type("编辑框_网址", address);  // over the stored entry
    user().Click("超级按钮_保存");
    EXPECT_EQ(TakeTip(), refused);
    user().Click("超级按钮_新增");
    user().ChooseItem("组合框_功能", 3);
    user().Type("编辑框_网址", address);
    user().Click("超级按钮_保存");
    EXPECT_EQ(TakeTip(), refused);
    user().Click("超级按钮_删除");  // the unsaved serial number, back to the stored entry
    // Comparing with the snapshot proves that neither attempt wrote to the store.
    EXPECT_EQ(ReadStore(1), stored);
  }
}

TEST_F(PhraseEditorTest, TypedCommentIsKeptAndStoredCutOnACharacterBoundary) {
  Start();
  user().Click("超级按钮_编辑");
  user().Type("编辑框_快回语录", "内容");
  // 59 ASCII bytes plus two double-byte characters make 63 bytes. The stored 59 bytes show the
  // limit falls inside the first Chinese character, which is dropped whole rather than split.
  const GbText typed = std::string(59, 'x') + "中文";
  user().Type("编辑框_注释", typed);
  user().Click("超级按钮_保存");
  EXPECT_EQ(ReadStore(1)[0].comment, std::string(59, 'x'));
  EXPECT_EQ(Rows(1)[0].comment, typed);  // until the next start

  user().Type("编辑框_注释", "　");  // a full-width space alone counts as blank
  user().Click("超级按钮_保存");
  // The blank comment is regenerated from the content, "内容".
  EXPECT_EQ(ReadStore(1)[0].comment, "内容");
}

TEST_F(PhraseEditorTest, MissingFileIsSavedMarkedInvalidWithImageFive) {
  Start();
  user().Click("超级按钮_编辑");
  struct Case {
    GbText path;
    int invalid;
  };
  // A path under a missing folder saves with invalid 1 and image 5. The temp folder itself exists,
  // so it saves with invalid 0 and its kind's image, 1.
  for (const Case& c : {Case{temp.Path() + "\\nowhere\\a.txt", 1}, Case{temp.Path(), 0}}) {
    SCOPED_TRACE(c.path);
    user().Click("超级按钮_新增");
    user().ChooseItem("组合框_功能", 1);
    user().Type("编辑框_路径", c.path);
    user().Click("超级按钮_保存");
    EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
    EXPECT_EQ(ReadStore(1).back().invalid, c.invalid);
    EXPECT_EQ(Rows(1).back().image, c.invalid == 1 ? 5 : 1);
  }
}

TEST_F(PhraseEditorTest, PlusCreatesTheThreeStoresProtectedByThePassword) {
  Start();
  // No store exists before the editor is entered, so entering is what creates all three.
  for (int group = 1; group <= 3; ++group) ASSERT_FALSE(PathExists(StorePath(group)));
  user().Click("超级按钮_编辑");
  for (int group = 1; group <= 3; ++group) {
    SCOPED_TRACE(group);
    // The wrong password fails to open, which shows the new store is protected by
    // kDefaultStorePassword.
    EXPECT_FALSE(RecordStore::Open(StorePath(group), true, "wrong"));
    std::optional<RecordStore> store = RecordStore::Open(StorePath(group), true, kDefaultStorePassword);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Fields(), PhraseTableFields());
    EXPECT_EQ(store->RecordCount(), 0);
  }
  // All groups are empty, so the combo holds only the new serial.
  EXPECT_EQ(Serials(), std::vector<GbText>{"1"});
}

TEST_F(PhraseEditorTest, ChoosingAStoredSerialDropsTheOpenNewOneAndLoadsTheEntry) {
  WriteStore(1, {Reply("一"), {0, 3, "官网", "https://example.com"}, Reply("三")});
  Start();
  user().Click("超级按钮_编辑");
  ASSERT_EQ(Serials().size(), 4u);

  // Choosing the open new serial itself keeps it in the combo and selected.
  user().ChooseItem("组合框_序号", 3);  // the unsaved serial itself: it stays open
  EXPECT_EQ(Serials().size(), 4u);
  EXPECT_EQ(Serial(), 3);

  // Choosing a stored serial drops the unsaved "4" and loads kind 3. The address panel shows, the
  // reply edit is emptied, and focus moves to the address edit.
  user().ChooseItem("组合框_序号", 1);
  EXPECT_EQ(Serials(), (std::vector<GbText>{"1", "2", "3"}));
  EXPECT_EQ(Kind(), 3);
  EXPECT_EQ(ShownInput(), "外形框_网址");
  EXPECT_EQ(Text("编辑框_注释"), "官网");
  EXPECT_EQ(Text("编辑框_网址"), "https://example.com");
  EXPECT_EQ(Text("编辑框_快回语录"), "");
  EXPECT_EQ(Focused(), Id("编辑框_网址"));

  // The first 新增 reopens a new serial; the second does nothing because one is already open.
  user().Click("超级按钮_新增");
  user().Click("超级按钮_新增");  // a new serial is open already
  EXPECT_EQ(Serials().size(), 4u);
  EXPECT_EQ(Serial(), 3);
}

// A serial whose entry cannot be read loads nothing: the editor and the combo stay on the entry
// shown, so saving writes that entry where it belongs.
TEST_F(PhraseEditorTest, ASerialThatCannotBeReadLeavesTheEditorOnTheEntryItShows) {
  WriteStore(1, {Reply("第一条"), Reply("第二条内容已坏"), Reply("第三条")});
  // DamageStoredText corrupts record 2's text, so ReadPhraseEntry fails for it.
  ASSERT_TRUE(DamageStoredText(StorePath(1), "已坏"));
  Start();
  user().Click("超级按钮_编辑");
  user().Type("编辑框_快回语录", "新的一条");

  user().ChooseItem("组合框_序号", 1);  // from the unsaved new entry
  // The unreadable serial loads nothing: the unsaved serial stays, still selected, with the typed
  // text kept.
  EXPECT_EQ(Serials(), (std::vector<GbText>{"1", "2", "3", "4"}));
  EXPECT_EQ(Serial(), 3);
  EXPECT_EQ(Text("编辑框_快回语录"), "新的一条");
  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "OK 保存成功！ 2");
  {
    std::optional<RecordStore> store = RecordStore::Open(StorePath(1), true, kDefaultStorePassword);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->RecordCount(), 4);
    // Store records are numbered from 1, so the new entry is record 4 and damaged record 2 stays
    // unreadable.
    EXPECT_EQ(ReadPhraseEntry(*store, 4).value_or(PhraseEntry{}).content, "新的一条");
    EXPECT_FALSE(ReadPhraseEntry(*store, 2));  // still damaged, not overwritten
  }

  user().ChooseItem("组合框_序号", 0);
  ASSERT_EQ(Text("编辑框_快回语录"), "第一条");
  // Coming from a stored entry, the selection falls back to index 0 and its text stays.
  user().ChooseItem("组合框_序号", 1);  // from a stored entry
  EXPECT_EQ(Serial(), 0);
  EXPECT_EQ(Text("编辑框_快回语录"), "第一条");
}

TEST_F(PhraseEditorTest, DeletingTheOnlyEntryEmptiesTheEditorAndTheGroup) {
  WriteStore(1, {{0, 4, "口令", "pw"}});
  Start();
  user().Click("超级按钮_编辑");
  user().ChooseItem("组合框_序号", 0);
  ASSERT_EQ(Kind(), 4);

  // Deleting the last entry leaves no serial (selection -1), resets the kind to 0 and empties the
  // fields, so the reply edit shows.
  user().Click("超级按钮_删除");
  EXPECT_EQ(TakeTip(), "OK 已删除 2");
  EXPECT_TRUE(Serials().empty());
  EXPECT_EQ(Serial(), -1);
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(Text("编辑框_密码"), "");
  EXPECT_EQ(Text("编辑框_注释"), "");
  EXPECT_EQ(ShownInput(), "编辑框_快回语录");
  EXPECT_TRUE(ReadStore(1).empty());
  EXPECT_TRUE(Rows(1).empty());
  EXPECT_EQ(app().phrases.Group(1).entryCount, 0);
  EXPECT_EQ(app().phrases.Current().entryCount, 0);

  // With no serial open, saving refuses and asks for 新增.
  user().Click("超级按钮_保存");
  EXPECT_EQ(TakeTip(), "NO 请  【新增】  ！ 3");
}

TEST_F(PhraseEditorTest, DeletingEntryTwoOfFourShowsTheEntryThatFollowed) {
  WriteStore(1, {Reply("一"), Reply("二"), Reply("三"), Reply("四")});
  Start();
  user().Click("超级按钮_编辑");
  user().ChooseItem("组合框_序号", 1);

  // Deleting index 1 of four shifts the later records down. The selection stays at index 1, which
  // now shows "三".
  user().Click("超级按钮_删除");
  EXPECT_EQ(TakeTip(), "OK 已删除 2");
  EXPECT_EQ(Serials(), (std::vector<GbText>{"1", "2", "3"}));
  EXPECT_EQ(Serial(), 1);
  EXPECT_EQ(Text("编辑框_快回语录"), "三");
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{Reply("一"), Reply("三"), Reply("四")}));
  ASSERT_EQ(Rows(1).size(), 3u);
  EXPECT_EQ(Rows(1)[1].comment, "三");
  EXPECT_EQ(app().phrases.Current().entryCount, 3);

  user().ChooseItem("组合框_序号", 2);  // the last one: the previous serial is shown after
  user().Click("超级按钮_删除");
  // After the last index is deleted, the selection moves back to index 1.
  EXPECT_EQ(Serials(), (std::vector<GbText>{"1", "2"}));
  EXPECT_EQ(Serial(), 1);
  EXPECT_EQ(Text("编辑框_快回语录"), "三");
}

TEST_F(PhraseEditorTest, DeletingTheUnsavedSerialTouchesNeitherStoreNorTip) {
  WriteStore(1, {Reply("一"), Reply("二")});
  Start();
  user().Click("超级按钮_编辑");
  // On entry the selection is the unsaved serial, index 2. Deleting it only drops it from the
  // combo and shows the last stored entry, with no tip and no store write.
  user().Click("超级按钮_删除");
  EXPECT_EQ(TakeTip(), "");
  EXPECT_EQ(Serials(), (std::vector<GbText>{"1", "2"}));
  EXPECT_EQ(Serial(), 1);
  EXPECT_EQ(Text("编辑框_快回语录"), "二");
  EXPECT_EQ(ReadStore(1).size(), 2u);
}

TEST_F(PhraseEditorTest, FailedSaveLeavesTheCountAtTheStoresSoTheNextNewEntryAppends) {
  WriteStore(1, {Reply("一"), Reply("二"), Reply("三")});
  Start();
  user().Click("超级按钮_编辑");
  user().Type("编辑框_快回语录", "新的");
  // A different store password in the settings makes the store fail to open on save.
  app().settings.WriteSetting(kStorePasswordSection, kStorePasswordKey, "another");
  user().Click("超级按钮_保存");  // the store does not open: nothing happens
  EXPECT_EQ(TakeTip(), "");
  EXPECT_EQ(Rows(1).size(), 3u);
  // The counts stay at the store's 3, so re-entering reopens index 3 and the save appends a fourth
  // record, leaving record 1 untouched.
  EXPECT_EQ(app().phrases.Current().entryCount, 3);

  app().settings.WriteSetting(kStorePasswordSection, kStorePasswordKey, kDefaultStorePassword);
  user().Click("超级按钮_返回");
  user().Click("超级按钮_编辑");
  EXPECT_EQ(Serial(), 3);
  user().Type("编辑框_快回语录", "新的");
  user().Click("超级按钮_保存");
  EXPECT_EQ(ReadStore(1).size(), 4u);
  EXPECT_EQ(ReadStore(1)[0], Reply("一"));
}

TEST_F(PhraseEditorTest, BrowsePutsThePathInAndNamesFileEntriesAfterIt) {
  Start();
  user().Click("超级按钮_编辑");
  ASSERT_EQ(Focused(), Id("编辑框_快回语录"));
  // Choosing a path kind keeps the focus in the reply edit, but clearing then moves it to the
  // browse button.
  user().ChooseItem("组合框_功能", 2);
  EXPECT_EQ(Focused(), Id("编辑框_快回语录"));  // a path kind leaves the focus where it is
  const ControlId browse = Id("超级按钮_浏览编辑");
  user().Click("超级按钮_清空");
  EXPECT_EQ(Focused(), browse);

  // AnswerNextFileDialog supplies the next dialog's result. The dialog's last filter is checked as
  // well.
  desktop().dialogs.AnswerNextFileDialog("D:\\合同\\合同.doc");
  user().Click("超级按钮_浏览编辑");
  EXPECT_EQ(desktop().dialogs.FileDialogFilters().back(), "[支持所有文档、软件]|*.*");
  EXPECT_EQ(Text("编辑框_路径"), "D:\\合同\\合同.doc");
  // Kind 2 names the comment after the chosen file.
  EXPECT_EQ(Text("编辑框_注释"), "打开：合同.doc");

  // A cancelled dialog leaves the path as it was.
  desktop().dialogs.AnswerNextFileDialog(std::nullopt);
  user().Click("超级按钮_浏览编辑");
  EXPECT_EQ(Text("编辑框_路径"), "D:\\合同\\合同.doc");

  user().ChooseItem("组合框_功能", 3);  // only file entries are named after the file
  user().Type("编辑框_注释", "自己的");
  desktop().dialogs.AnswerNextFileDialog("E:\\b.txt");
  user().Click("超级按钮_浏览编辑");
  EXPECT_EQ(Text("编辑框_路径"), "E:\\b.txt");
  EXPECT_EQ(Text("编辑框_注释"), "自己的");
}

TEST_F(PhraseEditorTest, KindChangeKeepsTheFieldsAndMovesTheFocusToTheNewInput) {
  Start();
  user().Click("超级按钮_编辑");
  user().Type("编辑框_快回语录", "留着");
  struct Case {
    int kind;
    const char* focused;
  };
  // Each kind change moves the focus to that kind's input.
  for (const Case c : {Case{4, "编辑框_密码"}, Case{3, "编辑框_网址"}, Case{0, "编辑框_快回语录"}}) {
    user().ChooseItem("组合框_功能", c.kind);
    EXPECT_EQ(Focused(), Id(c.focused)) << c.kind;
  }
  // The reply text survives the round trip through the other kinds.
  EXPECT_EQ(Text("编辑框_快回语录"), "留着");
}

TEST_F(PhraseEditorTest, PlaceholderLiesOverTheCommentWhileItIsEmpty) {
  Start();
  user().Click("超级按钮_编辑");
  // Pressing on the placeholder hides it and focuses the comment edit. Losing focus while the
  // comment is empty shows it again.
  user().LeftButtonDown("透明标签7");
  EXPECT_FALSE(Get("透明标签7").visible);
  EXPECT_EQ(Focused(), Id("编辑框_注释"));
  user().LoseFocus("编辑框_注释");
  EXPECT_TRUE(Get("透明标签7").visible);

  // Any text keeps the placeholder hidden, even after focus leaves; emptying the comment shows it
  // again.
  user().Type("编辑框_注释", "有字");
  EXPECT_FALSE(Get("透明标签7").visible);
  user().LoseFocus("编辑框_注释");
  EXPECT_FALSE(Get("透明标签7").visible);
  user().Type("编辑框_注释", "");
  EXPECT_TRUE(Get("透明标签7").visible);
}

TEST_F(PhraseEditorTest, ClipboardTextIsAddedOnlyWhenTheReplyDiffersFromIt) {
  Start();
  user().Click("超级按钮_编辑");
  user().ChooseItem("组合框_功能", 3);
  user().Click("超级按钮_返回");
  widgets().SetSelection(Id("组合框_功能"), -1);  // no kind: the clear step does nothing
  user().Click("超级按钮_编辑");
  user().Type("编辑框_快回语录", "甲");
  user().Click("超级按钮_返回");

  // Entering appends the clipboard text to the reply "甲", giving "甲乙". When the clipboard equals
  // the whole reply, nothing is added.
  CopyText("乙");
  user().Click("超级按钮_编辑");
  EXPECT_EQ(Text("编辑框_快回语录"), "甲乙");
  user().Click("超级按钮_返回");
  CopyText("甲乙");
  user().Click("超级按钮_编辑");
  EXPECT_EQ(Text("编辑框_快回语录"), "甲乙");
}

}  // namespace
}  // namespace quillo
