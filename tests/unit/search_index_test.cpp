#include "search/search_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quillo {
namespace {

using Found = std::vector<std::pair<int, int>>;  // (group, index) of each hit, in order
using Spans = std::vector<TextSpan>;

// Eight four-byte characters read he (U+20000), one read qiu (U+3400), then 好的.
const std::string kFourByteContent = [] {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "\x95\x32\x82\x36";
  return text + "\x81\x39\xEE\x39好的";
}();

SearchIndex SampleIndex() {
  SearchIndex index;
  index.SetGroup(0, {
      {"您好", "您好，有什么可以帮您？"},
      {"请稍等", "请稍等，我帮您查一下。"},
      {"Hello", "Hello, how can I help?"},
      {"银行卡", "请提供卡号"},
      {"密码", "abc123", true},
      {"发货", "今天发货，长期有效"},
      {"篊", "表"},  // trail bytes 'C' and 0xED
  });
  index.SetGroup(1, {
      {"您好啊", "在的"},
      {"问候", "您好，欢迎光临"},
      {"好的", kFourByteContent},
  });
  index.SetGroup(2, {
      {"xx你好", ""},
      {"问候", "第一行\r\n你好"},
      {"你好吗", ""},
      {"你好", ""},
      {"hello world", ""},
  });
  return index;
}

// A copy searches afresh: it shares the groups, and knows the matches `index` knew.
Found Hits(SearchIndex index, std::string_view query, int currentGroup, std::size_t limit = 50) {
  Found found;
  for (const SearchHit& hit : index.Find(query, currentGroup, limit)) found.emplace_back(hit.group, hit.index);
  return found;
}

TEST(SearchIndex, FindsByLettersInitialsAndFullPinyinRankedByWhereTheyMatch) {
  const SearchIndex index = SampleIndex();
  struct Case {
    std::string query;
    int currentGroup;
    Found expected;
  } cases[] = {
      // initials; the current group first, then exact, prefix, inside, content
      {"nh", 0, {{0, 0}, {1, 0}, {1, 1}, {2, 3}, {2, 2}, {2, 0}, {2, 1}}},
      {"nh", 2, {{2, 3}, {2, 2}, {2, 0}, {2, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {"nh", 1, {{1, 0}, {1, 1}, {0, 0}, {2, 3}, {2, 2}, {2, 0}, {2, 1}}},
      {"nh", 0, {{0, 0}, {1, 0}, {1, 1}, {2, 3}, {2, 2}, {2, 0}, {2, 1}}},
      {"qsd", 0, {{0, 1}}},
      {"yhk", 0, {{0, 3}}},
      // full pinyin, a reading's beginning, and characters mixed with letters
      {"nihao", 2, {{2, 3}, {2, 2}, {2, 0}, {2, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {"ninhao", 0, {{0, 0}, {1, 0}, {1, 1}}},
      {"ninh", 0, {{0, 0}, {1, 0}, {1, 1}}},
      {"您hao", 0, {{0, 0}, {1, 0}, {1, 1}}},
      {"您好", 0, {{0, 0}, {1, 0}, {1, 1}}},
      {"qingshaodeng", 0, {{0, 1}}},
      // each reading of a character with several
      {"yinxing", 0, {{0, 3}}},
      {"yinhang", 0, {{0, 3}}},
      {"hangka", 0, {{0, 3}}},
      {"changqi", 0, {{0, 5}}},
      {"zhangqi", 0, {{0, 5}}},
      {"zq", 0, {{0, 5}}},
      // Latin letters without regard to case, in comments and contents
      {"HELLO", 0, {{0, 2}, {2, 4}}},
      {"hElP", 0, {{0, 2}}},
      {"world", 0, {{2, 4}}},
      // a password entry by its comment only
      {"mima", 0, {{0, 4}}},
      {"abc", 0, {}},
      // never inside a character: 篊's trail byte is 'C', 表's is 0xED
      {"c", 2, {{0, 1}, {0, 2}, {0, 5}}},
      {"\xED", 0, {}},
      {"huang", 0, {{0, 6}}},
      // broken bytes and nothing
      {"\x81", 0, {}},
      {"\xB1", 0, {}},
      {"\x81\x30\xD2", 0, {}},
      {"n\xFF" "h", 0, {}},
      {"", 0, {}},
      {"zzz", 0, {}},
      {"nh", 7, {{0, 0}, {1, 0}, {1, 1}, {2, 3}, {2, 2}, {2, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hits(index, c.query, c.currentGroup), c.expected) << GbToUtf8(c.query) << " in group " << c.currentGroup;
  }
}

TEST(SearchIndex, StopsAtTheLimitKeepingTheBest) {
  const SearchIndex index = SampleIndex();
  EXPECT_EQ(Hits(index, "nh", 2, 3), (Found{{2, 3}, {2, 2}, {2, 0}}));
  EXPECT_EQ(Hits(index, "nh", 0, 1), (Found{{0, 0}}));
  EXPECT_EQ(Hits(index, "nh", 0, 0), Found{});
}

TEST(SearchIndex, MarksTheMatchedCharactersAndPreviewsTheContentsFirstLine) {
  SearchIndex index = SampleIndex();
  struct Case {
    std::string query;
    int group;
    int index;
    std::string comment;
    std::string preview;
    Spans commentMarks;
    Spans previewMarks;
  } cases[] = {
      {"nh", 0, 0, "您好", "您好，有什么可以帮您？", {{0, 4}}, {}},
      {"nh", 1, 0, "您好啊", "在的", {{0, 4}}, {}},
      {"nh", 1, 1, "问候", "您好，欢迎光临", {}, {{0, 4}}},
      {"nh", 2, 0, "xx你好", "", {{2, 6}}, {}},
      {"nh", 2, 1, "问候", "第一行", {}, {}},  // the match lies past the first line
      {"xing", 0, 3, "银行卡", "请提供卡号", {{2, 4}}, {}},
      {"help", 0, 2, "Hello", "Hello, how can I help?", {}, {{17, 21}}},
      {"mima", 0, 4, "密码", "", {{0, 4}}, {}},
      {"qiuhao", 1, 2, "好的", kFourByteContent, {}, {{32, 38}}},  // past four-byte characters
  };
  for (const Case& c : cases) {
    bool seen = false;
    for (const SearchHit& hit : index.Find(c.query, c.group, 50)) {
      if (hit.group != c.group || hit.index != c.index) continue;
      seen = true;
      EXPECT_EQ(hit.comment, c.comment) << GbToUtf8(c.query);
      EXPECT_EQ(hit.preview, c.preview) << GbToUtf8(c.query);
      EXPECT_EQ(hit.commentMarks, c.commentMarks) << GbToUtf8(c.query);
      EXPECT_EQ(hit.previewMarks, c.previewMarks) << GbToUtf8(c.query);
    }
    EXPECT_TRUE(seen) << GbToUtf8(c.query) << " " << c.group << "/" << c.index;
  }
}

TEST(SearchIndex, StepsOverBrokenBytesInTheTextOneAtATime) {
  SearchIndex index;
  index.SetGroup(0, {{"\x81", "\xFF你好\x80\x81\x30" "a"}});
  struct Case {
    std::string query;
    Spans commentMarks;
    Spans previewMarks;
  } cases[] = {
      {"nh", {}, {{1, 5}}},
      {"a", {}, {{8, 9}}},
      {"\x81", {{0, 1}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<SearchHit> hits = index.Find(c.query, 0, 50);
    ASSERT_EQ(hits.size(), 1u) << GbToUtf8(c.query);
    EXPECT_EQ(hits[0].commentMarks, c.commentMarks) << GbToUtf8(c.query);
    EXPECT_EQ(hits[0].previewMarks, c.previewMarks) << GbToUtf8(c.query);
  }
}

TEST(SearchIndex, MatchesQueriesOfAnyLength) {
  std::string comment, initials;
  for (int i = 0; i < 70; ++i) {
    comment += "您好";
    initials += "nh";
  }
  SearchIndex index;
  index.SetGroup(0, {{comment, ""}});
  EXPECT_EQ(Hits(index, initials, 0), (Found{{0, 0}}));
  EXPECT_EQ(Hits(index, initials + "x", 0), Found{});
  EXPECT_EQ(Hits(index, std::string(200, '\xFF'), 0), Found{});
}

TEST(SearchIndex, FindsAMatchAtAnyPlaceInAnEntryButNeverAcrossTwo) {
  // 你好 after 0-39 other characters, so that it falls at every place of a long sweep.
  std::vector<SearchEntry> entries;
  Found everyOne;
  for (int i = 0; i < 40; ++i) {
    std::string before;
    for (int k = 0; k < i; ++k) before += k % 3 ? "的" : "n";
    entries.push_back({"x", before + "你好"});
    everyOne.emplace_back(0, i);
  }
  SearchIndex index;
  index.SetGroup(0, entries);
  EXPECT_EQ(Hits(index, "nh", 0), everyOne);
  EXPECT_EQ(Hits(index, "nihao", 0), everyOne);
  EXPECT_EQ(index.Find("nh", 0, 50)[20].previewMarks, (Spans{{33, 37}}));

  struct Case {
    std::vector<SearchEntry> entries;
    std::string query;
  } split[] = {
      {{{"你", ""}, {"好", ""}}, "nh"},
      {{{"c", "的的你"}, {"d", "好的"}}, "nh"},
      {{{"c", "的的ni"}, {"d", "hao"}}, "nihao"},
      {{{"c", "的的的的的的的的的的的的的的的的你"}, {"d", "好"}}, "nh"},
  };
  for (const Case& c : split) {
    index.SetGroup(0, c.entries);
    EXPECT_EQ(Hits(index, c.query, 0), Found{}) << GbToUtf8(c.entries[0].content);
  }
}

// The sweep judges a place by the letter codes before it reads the text: what a code says of a
// character (its readings' first letters, the family of the letters after them, a character
// typed as itself, a four-byte character) must never turn a match away.
TEST(SearchIndex, FindsEveryMatchTheLetterCodesLetThrough) {
  const std::string kEmoji = "\x94\x39\xFC\x36";  // U+1F600, four bytes without reading
  struct Case {
    std::string content;
    std::string query;
    Spans previewMarks;  // none: not found
  } cases[] = {
      // 在 (zai) and 中 (zhong) take only "z" of "zhuang", 黄 the rest; 央 (yang) none of it
      {"的在黄", "zhuang", {{2, 6}}},
      {"的中黄", "zhuang", {{2, 6}}},
      {"的在黄", "zaihuang", {{2, 6}}},
      {"的中央", "zhuang", {}},
      // readings of two families (择 ze, zhai), of two first letters (长 zhang, chang), of one
      // letter and more (了 le, liao)
      {"的择", "ze", {{2, 4}}},
      {"的择", "zhai", {{2, 4}}},
      {"的长", "chang", {{2, 4}}},
      {"的长", "zhang", {{2, 4}}},
      {"的了", "liao", {{2, 4}}},
      {"的了", "le", {{2, 4}}},
      {"的啊好", "ah", {{2, 6}}},
      // four-byte characters with and without readings before the match, and typed
      {"的" + kEmoji + "你好", "nihao", {{6, 10}}},
      {"的" + kEmoji + "你好", kEmoji + "n", {{2, 8}}},
      {"的\x95\x32\x82\x36好", "heh", {{2, 8}}},
      {"的\x95\x32\x82\x36好", "\x95\x32\x82\x36h", {{2, 8}}},
      // characters typed as themselves, Chinese and not, and no other with their letter code
      {"的，你好", "，n", {{2, 6}}},
      {"的1你好", "1nh", {{2, 7}}},
      {"的q你好", "1nh", {}},
      {"的好的", "好", {{2, 4}}},
      {"的号的", "好", {}},
      {"好的", "好", {{0, 2}}},
  };
  for (const Case& c : cases) {
    SearchIndex index;
    index.SetGroup(0, {{"x", c.content}});
    const std::vector<SearchHit> hits = index.Find(c.query, 0, 50);
    if (c.previewMarks.empty()) {
      EXPECT_TRUE(hits.empty()) << GbToUtf8(c.content) << " " << GbToUtf8(c.query);
    } else {
      ASSERT_EQ(hits.size(), 1u) << GbToUtf8(c.content) << " " << GbToUtf8(c.query);
      EXPECT_EQ(hits[0].previewMarks, c.previewMarks) << GbToUtf8(c.content) << " " << GbToUtf8(c.query);
    }
  }
}

// A group that holds no character typed as itself has no match; each entry's comment and
// content is looked through apart, as a search steps through it.
TEST(SearchIndex, ACharacterTypedIsLookedForInEachCommentAndContentApart) {
  struct Case {
    std::vector<SearchEntry> entries;
    std::string query;
    Found expected;
  } cases[] = {
      {{{"\x81", ""}, {"好", ""}}, "好", {{0, 1}, {1, 0}}},
      {{{"x", "\x81"}, {"y", "好的"}}, "好的", {{0, 1}}},
      {{{"\x81", "好"}}, "好", {{0, 0}, {1, 0}}},
      {{{"x", "的"}, {"y", "好", true}}, "好", {{1, 0}}},
      {{{"x", "好的"}}, "好号", {}},
      {{{"x", "号"}, {"y", "好"}}, "好h", {}},
  };
  for (const Case& c : cases) {
    SearchIndex index;
    index.SetGroup(0, c.entries);
    index.SetGroup(1, {{"好", ""}});  // another group's characters count only there
    EXPECT_EQ(Hits(index, c.query, 0), c.expected) << GbToUtf8(c.query);
  }
}

TEST(SearchIndex, GroupsNotYetSetHoldNothing) {
  SearchIndex index;
  EXPECT_EQ(Hits(index, "nh", 0), Found{});
  index.SetGroup(2, {{"你好", ""}});
  EXPECT_EQ(Hits(index, "nh", 0), (Found{{2, 0}}));
}

// A group is built apart, on a worker, while the index goes on answering from the group it
// holds; a search sees the new group only once the index took it, whole.
TEST(SearchIndex, AGroupBuiltApartIsFoundOnlyOnceTaken) {
  SearchIndex index = SampleIndex();
  std::optional<SearchGroup> built;
  std::thread worker([&] { built.emplace(std::vector<SearchEntry>{{"再见", "下次见"}, {"请稍等", ""}}); });
  bool oldGroupOnly = true;
  for (int i = 0; i < 100; ++i) oldGroupOnly = oldGroupOnly && Hits(index, "zaijian", 0).empty();
  worker.join();
  EXPECT_TRUE(oldGroupOnly);
  EXPECT_EQ(Hits(index, "zaijian", 0), Found{});
  EXPECT_EQ(Hits(index, "qsd", 0), (Found{{0, 1}}));
  index.TakeGroup(0, std::move(*built));
  EXPECT_EQ(Hits(index, "zaijian", 0), (Found{{0, 0}}));
  EXPECT_EQ(Hits(index, "qsd", 0), (Found{{0, 1}}));
  EXPECT_EQ(Hits(index, "nh", 0), (Found{{1, 0}, {1, 1}, {2, 3}, {2, 2}, {2, 0}, {2, 1}}));
  index.TakeGroup(1, SearchGroup());
  EXPECT_EQ(Hits(index, "nh", 0), (Found{{2, 3}, {2, 2}, {2, 0}, {2, 1}}));
}

TEST(SearchIndex, ANewListReplacesTheGroup) {
  SearchIndex index = SampleIndex();
  index.SetGroup(0, {{"再见", "下次见"}});
  EXPECT_EQ(Hits(index, "qsd", 0), Found{});
  EXPECT_EQ(Hits(index, "zj", 0), (Found{{0, 0}}));
  index.SetGroup(3, {{"再见", ""}});  // no such group: nothing changes
  EXPECT_EQ(Hits(index, "zj", 1), (Found{{0, 0}}));
}

// Each hit whole: where it is and what it marks.
using Shown = std::vector<std::tuple<int, int, Spans, Spans>>;

Shown ShownHits(const std::vector<SearchHit>& hits) {
  Shown shown;
  for (const SearchHit& hit : hits) shown.emplace_back(hit.group, hit.index, hit.commentMarks, hit.previewMarks);
  return shown;
}

// Typing narrows each search to the matches of the query before; what it finds must be what
// a search of all entries finds, whether the matches were known from a search that checked
// every entry, from the work after one that stopped at its limit, or not at all.
TEST(SearchIndex, ANarrowedSearchFindsWhatASearchOfEveryEntryFinds) {
  // A group's new list, between two keystrokes: as many entries, the matches at other places.
  const auto changeGroup1 = [](SearchIndex& index) { index.SetGroup(1, {{"再见", ""}, {"问好", ""}, {"再见", "您好再见"}}); };
  struct Step {
    Step(std::string typed, std::function<void(SearchIndex&)> change = {}) : query(std::move(typed)), before(std::move(change)) {}
    std::string query;
    std::function<void(SearchIndex&)> before;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"initials", {{"n"}, {"nh"}, {"nhm"}, {"nh"}, {"nhx"}}},
      {"full pinyin", {{"q"}, {"qi"}, {"qin"}, {"qing"}, {"qings"}, {"qingsh"}, {"qingshaod"}, {"qingshaodeng"}}},
      {"readings of one character",
       {{"y"}, {"yi"}, {"yin"}, {"yinh"}, {"yinhang"}, {"yin"}, {"yinx"}, {"yinxing"}, {"h"}, {"ha"}, {"hang"}, {"hangka"}}},
      {"two first letters", {{"c"}, {"ch"}, {"cha"}, {"changqi"}, {"z"}, {"zh"}, {"zhangqi"}}},
      {"Latin with case", {{"H"}, {"He"}, {"HEL"}, {"hElL"}, {"hElLo"}, {"hElLo "}, {"hElLo w"}, {"HELP"}}},
      {"a password by its comment", {{"m"}, {"mi"}, {"mim"}, {"mima"}, {"a"}, {"ab"}, {"abc"}}},
      {"an edited query", {{"ni"}, {"nih"}, {"xih"}, {"xiha"}, {"nihao"}}},
      {"characters typed", {{"您"}, {"您h"}, {"您好"}, {"您好a"}, {"好"}, {"好的"}}},
      {"a lead byte, then the character it begins",
       {{"\x81"}, {"\x81\x40"}, {"\x95"}, {"\x95\x32"}, {"\x95\x32\x82"}, {"\x95\x32\x82\x36"}, {"\x95\x32\x82\x36h"}}},
      {"a group changed between keystrokes", {{"n"}, {"ni"}, {"nih", changeGroup1}, {"niha"}, {"nihao", changeGroup1}}},
      {"a group emptied", {{"n"}, {"nh", [](SearchIndex& index) { index.TakeGroup(2, SearchGroup()); }}, {"nha"}}},
  };
  for (const Case& c : cases) {
    for (const std::size_t limit : {1, 3, 50}) {
      for (const bool workDone : {true, false}) {
        SearchIndex typed = SampleIndex(), full = SampleIndex();
        typed.SetGroup(0, {{"\x81", "丂"}, {"\x81\x40", ""}, {"银行卡", "您好"}, {"密码", "abc", true}, {"长期", "hello World"}});
        full.SetGroup(0, {{"\x81", "丂"}, {"\x81\x40", ""}, {"银行卡", "您好"}, {"密码", "abc", true}, {"长期", "hello World"}});
        for (const Step& step : c.steps) {
          if (step.before) {
            step.before(typed);
            step.before(full);
          }
          const Shown found = ShownHits(typed.Find(step.query, 1, limit));
          EXPECT_EQ(found, ShownHits(SearchIndex(full).Find(step.query, 1, limit)))
              << c.what << ": " << GbToUtf8(step.query) << " limit " << limit << (workDone ? "" : " without the work");
          // The work after a search that stopped, run here before the next keystroke.
          if (const auto find = typed.MatchesToFind(); find && workDone) typed.TakeMatches(find());
        }
      }
    }
  }
}

// The work's matches are kept only while they narrow what is typed, and they are all the
// entries the query matches.
TEST(SearchIndex, TheMatchesOfAStoppedSearchAreFoundApartAndKeptWhileTheyNarrow) {
  SearchIndex index = SampleIndex();
  EXPECT_FALSE(index.MatchesToFind()) << "none searched";
  index.Find("nh", 0, 50);
  EXPECT_FALSE(index.MatchesToFind()) << "every entry checked";
  index.Find("nh", 0, 2);
  EXPECT_FALSE(index.MatchesToFind()) << "known from the search that checked every entry";
  index = SampleIndex();
  index.Find("nh", 0, 2);
  const auto find = index.MatchesToFind();
  ASSERT_TRUE(find);
  const QueryMatches matches = find();
  EXPECT_EQ(matches.query, "nh");
  // group 0: 您好; group 1: 您好啊 and 问候 by its content; group 2: all but hello world
  EXPECT_EQ(matches.groups[0], (std::vector<std::uint64_t>{0b1}));
  EXPECT_EQ(matches.groups[1], (std::vector<std::uint64_t>{0b11}));
  EXPECT_EQ(matches.groups[2], (std::vector<std::uint64_t>{0b1111}));
  const std::size_t before = index.HeldBytes();
  index.TakeMatches(matches);
  EXPECT_EQ(index.HeldBytes(), before + 3 * sizeof(std::uint64_t));
  index.Find("nih", 0, 2);
  index.TakeMatches(matches);  // narrows "nih" no less than what is known
  EXPECT_EQ(index.HeldBytes(), before + 3 * sizeof(std::uint64_t));
  SearchIndex shorter = SampleIndex();
  shorter.Find("n", 0, 2);
  shorter.TakeMatches(matches);  // "nh" narrows nothing "n" finds
  EXPECT_EQ(shorter.HeldBytes(), before);
}

TEST(SearchIndex, MatchesTooManyToNarrowWithAreLeftUnknownAndTheNextKeystrokeChecksEveryEntry) {
  // Every entry matches "h"; the few that match "hu" lie past the first matches the work
  // stops at.
  std::vector<SearchEntry> entries(9000, SearchEntry{"x", "hello", false});
  entries[8990] = {"x", "hush", false};
  entries[8995] = {"x", "hum", false};
  SearchIndex index;
  index.SetGroup(0, entries);
  index.Find("h", 0, 50);
  const auto find = index.MatchesToFind();
  ASSERT_TRUE(find);
  index.TakeMatches(find());
  const std::vector<SearchHit> hits = index.Find("hu", 0, 50);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].index, 8990);
  EXPECT_EQ(hits[1].index, 8995);
}

}  // namespace
}  // namespace quillo
