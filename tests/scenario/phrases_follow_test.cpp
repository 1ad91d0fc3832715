/*
 * Scenario tests for a group that follows a team CSV file or an https address. ClickFollow answers
 * the file dialog and the question before clicking 超级按钮_跟随一. Pass advances the virtual clock and
 * joins worker threads, so reads started by the timer finish before the checks. Each check
 * compares the list rows (Comments) with the stored records (StoredComments). The default refresh
 * period is kTenMinutes, and the 跟随刷新秒 setting can shorten it.
 */
#include "phrases_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/storage/diagnostic_log.h"
#include "net/http_headers.h"
#include "phrases/entry_text.h"
#include "phrases_fixture.h"

namespace quillo {
namespace {

using testing::Reply;

// Refresh period in milliseconds: 600000.
constexpr int kTenMinutes = 10 * 60 * 1000;

class GroupFollowTest : public testing::PhrasesTest {
 protected:
  GbText TeamFile() const { return temp.Path() + "\\团队话术.csv"; }
  // TeamFile as a host path for std::filesystem timestamp calls, with the GB name converted to
  // UTF-8.
  std::filesystem::path HostTeamFile() const { return std::filesystem::path(temp.Path()) / GbToUtf8("团队话术.csv"); }
  // The team's file holds one row per comment, its content the comment doubled.
  void WriteTeamFile(std::initializer_list<const char*> comments) {
    std::string csv = "类型,备注,内容\r\n";
    // The type column is left empty, so comment "a" gives the row ",a,aa".
    for (const char* comment : comments) csv += std::string(",") + comment + "," + comment + comment + "\r\n";
    ASSERT_TRUE(WriteFileAtomically(TeamFile(), csv));
  }
  // Group one's follow button; `answer` for the question it asks.
  void ClickFollow(Answer answer = Answer::kYes) {
    desktop().dialogs.AnswerNextFileDialog(TeamFile());
    desktop().dialogs.AnswerNextQuestion(answer);
    user().Click("超级按钮_跟随一");
    // JoinWorkers waits for the read the click starts, so the rows are filled when this returns.
    desktop().loop.JoinWorkers();
  }
  // Lets `ms` pass on the virtual clock and the reads the follow timer started end.
  void Pass(int ms) {
    desktop().loop.WaitProcessingEvents(ms);
    desktop().loop.JoinWorkers();
  }
  std::vector<std::string> Comments() {
    std::vector<std::string> comments;
    for (const ListRow& row : Rows(1)) comments.push_back(GbToUtf8(row.comment));
    return comments;
  }
  std::vector<std::string> StoredComments() {
    std::vector<std::string> comments;
    for (const PhraseEntry& entry : ReadStore(1)) comments.push_back(GbToUtf8(entry.comment));
    return comments;
  }
  // Selects a row of group list 1 for the per-row buttons.
  void SelectRow(int row) { widgets().SetSelection(widgets().Find("GroupList1"), row); }
  using Strings = std::vector<std::string>;
};

TEST_F(GroupFollowTest, AFollowedGroupTakesTheFileOnlyWhenItChangesAndKeepsItsLastGoodCopy) {
  WriteStore(1, {Reply("own")});
  WriteTeamFile({"a", "b"});
  Start();
  // Following replaces the group's one own entry with the file's two rows, stored as kTextReply.
  ClickFollow();
  EXPECT_EQ(desktop().dialogs.Questions().back(),
            "跟随文件|跟随后，分组“聊 天”现有的 1 条语录换成表格里的语录，只能在表格里修改。\r\n\r\n"
            "是：选择CSV文件（可在共享文件夹里）\r\n否：填写网址（https）\r\n取消：不跟随");
  EXPECT_EQ(Get("超级按钮_跟随一").caption, "跟随中");
  EXPECT_EQ(Comments(), (Strings{"a", "b"}));
  EXPECT_EQ(ReadStore(1)[1], (PhraseEntry{0, kTextReply, "b", "bb"}));

  // The follow timer runs from the start, at virtual time 0: the steps begin on one of its ticks.
  Pass(kTenMinutes - static_cast<int>(desktop().loop.TickCount() % kTenMinutes));
  // Each step changes the file and checks that nothing changes one second before the period ends.
  // It then checks that the expected rows show just after the period ends, and that a tip appears
  // only on the first failed read.
  struct Step {
    const char* name;
    std::function<void()> change;
    Strings shown;
    std::string tip;  // once, when the step's read failed
  };
  // The same-size, same-time rewrite is ignored, so a change is detected by size and modification
  // time, not content. A missing or unparsable file keeps the last good rows and store.
  const Step steps[] = {
      {"a row added", [&] { WriteTeamFile({"a", "b", "c"}); }, {"a", "b", "c"}, ""},
      {"rewritten with the same size and time",
       [&] {
         // The timestamp is saved and restored around the rewrite. Each comment is one letter, so
         // the size matches too.
         const auto time = std::filesystem::last_write_time(HostTeamFile());
         WriteTeamFile({"x", "y", "z"});
         std::filesystem::last_write_time(HostTeamFile(), time);
       },
       {"a", "b", "c"}, ""},
      {"gone", [&] { DeleteFileAt(TeamFile()); }, {"a", "b", "c"}, "NO 跟随文件读取失败，未更新 5"},
      {"still gone", [] {}, {"a", "b", "c"}, ""},
      {"back", [&] { WriteTeamFile({"d"}); }, {"d"}, ""},
      {"broken",
       [&] { ASSERT_TRUE(WriteFileAtomically(TeamFile(), GbToUtf8("类型,备注,内容\r\n,e,\"open\r\n"))); },
       {"d"}, "NO 跟随文件读取失败，未更新 5"},
      {"broken and unchanged", [] {}, {"d"}, ""},
      {"mended", [&] { WriteTeamFile({"f", "g"}); }, {"f", "g"}, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const Strings before = Comments();
    step.change();
    Pass(kTenMinutes - 1000);
    EXPECT_EQ(Comments(), before);  // not before the ten minutes are up
    Pass(1000);
    EXPECT_EQ(Comments(), step.shown);
    EXPECT_EQ(StoredComments(), step.shown);  // the copy the group works from offline
    EXPECT_EQ(TakeTip(), step.tip);
  }
  // The failed parse also logs a line naming the group and row 2's unterminated quote.
  const std::vector<GbText> log = RecentFailures();
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const GbText& line) {
                           return line.find("分组“聊 天”跟随的文件没有更新，沿用上次的语录") != GbText::npos &&
                                  line.find("第2行：引号没有结束") != GbText::npos;
                         }),
            log.end());
}

TEST_F(GroupFollowTest, AFollowedGroupRefusesEveryChangeByHand) {
  WriteTeamFile({"a", "b"});
  Start();
  ClickFollow();
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  // Every way of editing is refused with the same tip: list buttons, editor buttons and import.
  // None of them changes the rows or the store.
  const Case cases[] = {
      {"the add button", [&] { user().Click("超级按钮_编辑"); }},
      {"modify", [&] { SelectRow(1), user().Click("超级按钮_改"); }},
      {"delete", [&] { SelectRow(1), user().Click("超级按钮_删"); }},
      {"move up", [&] { SelectRow(1), user().Click("超级按钮_上"); }},
      {"move down", [&] { SelectRow(0), user().Click("超级按钮_下"); }},
      {"the editor's save", [&] { user().Click("超级按钮_保存"); }},
      {"the editor's new", [&] { user().Click("超级按钮_新增"); }},
      {"the editor's delete", [&] { user().Click("超级按钮_删除"); }},
      {"import", [&] {
         desktop().dialogs.AnswerNextFileDialog(TeamFile());
         user().Click("超级按钮_导入一");
         desktop().loop.JoinWorkers();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(TakeTip(), "NO 跟随文件的分组不能修改 3");
    EXPECT_EQ(Comments(), (Strings{"a", "b"}));
    EXPECT_EQ(StoredComments(), (Strings{"a", "b"}));
    // The list stays shown, so no refusal switched to the editor page.
    EXPECT_TRUE(Shown("GroupList1"));
  }
}

TEST_F(GroupFollowTest, FollowingIsKeptAcrossARestartAndSwitchedOffLeavesAnEditableCopy) {
  WriteTeamFile({"a"});
  Start();
  ClickFollow();
  // Changed while Quillo was closed: read at start-up.
  program.reset();
  // The file changes while the program is not running; the restarted program reads it at start-up.
  WriteTeamFile({"a", "b"});
  Restart();
  EXPECT_EQ(Get("超级按钮_跟随一").caption, "跟随中");
  EXPECT_EQ(Comments(), (Strings{"a", "b"}));

  // Answering No to the stop question keeps following.
  ClickFollow(Answer::kNo);  // keeps following
  EXPECT_EQ(Get("超级按钮_跟随一").caption, "跟随中");
  ClickFollow(Answer::kYes);
  EXPECT_EQ(TakeTip(), "OK 已停止跟随 3");
  EXPECT_EQ(Get("超级按钮_跟随一").caption, "跟随");
  // After stopping, file changes are ignored and the rows are editable. A deletion persists across
  // a restart.
  WriteTeamFile({"c"});
  Pass(kTenMinutes);
  EXPECT_EQ(Comments(), (Strings{"a", "b"}));
  SelectRow(0);
  user().Click("超级按钮_删");
  EXPECT_EQ(StoredComments(), (Strings{"b"}));
  Restart();
  EXPECT_EQ(Get("超级按钮_跟随一").caption, "跟随");
  EXPECT_EQ(Comments(), (Strings{"b"}));
}

TEST_F(GroupFollowTest, TheSettingsMayShortenTheRefreshPeriod) {
  // A 5-second setting means a single 5000 ms pass brings the new row.
  Setting("分组配置", "跟随刷新秒", "5");
  WriteTeamFile({"a"});
  Start();
  ClickFollow();
  WriteTeamFile({"a", "b"});
  Pass(5000);
  EXPECT_EQ(Comments(), (Strings{"a", "b"}));
}

TEST_F(GroupFollowTest, AFollowedAddressIsFetchedAgainOnlyWhenTheServerSaysItChanged) {
  // The team's server: its file, and the validator it answers with; a request that brings the
  // validator back gets 304.
  std::string file = GbToUtf8("类型,备注,内容\r\n,a,1\r\n");
  GbText validator = "ETag: \"v1\"";
  std::vector<GbText> asked;
  // The fake server records each request's headers. It answers 304 when they contain the current
  // validator's value, and otherwise sends the body with the validator header.
  system.web.Serve("team.test:443", [&](const WebRequest& request) {
    asked.push_back(request.headers);
    const GbText value = HeaderValue(validator);
    if (request.headers.find(value) != GbText::npos) return WebResponse{.status = 304, .reason = "Not Modified"};
    return WebResponse{.headers = validator + "\r\n", .body = file};
  });
  // With the address set before start, the program fetches it at start-up.
  Setting("分组配置", "跟随一", "https://team.test/replies.csv");
  Start();
  desktop().loop.JoinWorkers();
  EXPECT_EQ(Comments(), (Strings{"a"}));

  struct Step {
    const char* name;
    std::function<void()> change;
    Strings shown;
    std::string sent;  // the validator the step's request brought back
    std::string tip;
  };
  // With the same ETag the answer is 304 even though the body grew. A new ETag fetches the body. A
  // Last-Modified-only answer makes the next request send If-Modified-Since. A server that is down
  // gives the tip and keeps the rows.
  const Step steps[] = {
      {"the same ETag, whatever the body", [&] { file += ",x,x\r\n"; }, {"a"}, "If-None-Match: \"v1\"", ""},
      {"a new ETag", [&] { validator = "ETag: \"v2\""; }, {"a", "x"}, "If-None-Match: \"v1\"", ""},
      {"only a Last-Modified",
       [&] { file += ",y,y\r\n", validator = "Last-Modified: Sun, 13 Dec 2026 10:00:00 GMT"; },
       {"a", "x", "y"}, "If-None-Match: \"v2\"", ""},
      {"the same Last-Modified", [&] { file += ",z,z\r\n"; }, {"a", "x", "y"},
       "If-Modified-Since: Sun, 13 Dec 2026 10:00:00 GMT", ""},
      {"the server down", [&] { system.web.TakeDown("team.test:443"); }, {"a", "x", "y"}, "", "NO 跟随文件读取失败，未更新 5"},
  };
  Pass(kTenMinutes - static_cast<int>(desktop().loop.TickCount() % kTenMinutes));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    asked.clear();
    Pass(kTenMinutes);
    EXPECT_EQ(Comments(), step.shown);
    EXPECT_EQ(TakeTip(), step.tip);
    // Only steps that name a validator check the single request. For example, the third step still
    // sends the v2 ETag learned in step two.
    if (!step.sent.empty()) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_NE(asked[0].find(step.sent), GbText::npos) << asked[0];
    }
  }
}

TEST_F(GroupFollowTest, AnAddressTypedInTheBoxIsFollowedWhenItIsHttps) {
  system.web.Serve("team.test:443", [](const WebRequest&) {
    return WebResponse{.body = GbToUtf8("类型,备注,内容\r\n,a,1\r\n")};
  });
  struct Case {
    const char* name;
    std::optional<GbText> typed;
    GbText followed;  // the setting afterwards
    std::string tip;
  };
  // A cancelled or blank answer leaves the setting empty with no tip. An address that is not https
  // is refused with a tip. Surrounding blanks are trimmed before the address is stored.
  const Case cases[] = {
      {"cancelled", std::nullopt, "", ""},
      {"nothing typed", "  ", "", ""},
      {"plain http", "http://team.test/replies.csv", "", "NO 网址要以 https:// 开头 3"},
      {"no scheme", "team.test/replies.csv", "", "NO 网址要以 https:// 开头 3"},
      {"https, blanks around", " https://team.test/replies.csv ", "https://team.test/replies.csv", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Answering No takes the address route, and the text question then receives the case's typed
    // value.
    desktop().dialogs.AnswerNextQuestion(Answer::kNo);
    desktop().dialogs.AnswerNextTextQuestion(c.typed);
    user().Click("超级按钮_跟随一");
    desktop().loop.JoinWorkers();
    EXPECT_EQ(desktop().dialogs.Questions().back(), "跟随网址|CSV表格的网址，如 https://example.com/话术.csv：");
    EXPECT_EQ(TakeTip(), c.tip);
    EXPECT_EQ(SettingsFile(DataFolder() + "\\Set up.ini").ReadSetting("分组配置", "跟随一"), c.followed);
    EXPECT_EQ(Get("超级按钮_跟随一").caption, c.followed.empty() ? "跟随" : "跟随中");
    EXPECT_EQ(Comments(), c.followed.empty() ? Strings{} : Strings{"a"});
  }
}

}  // namespace
}  // namespace quillo
