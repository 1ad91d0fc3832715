// Finding entries as the user types: every group's comments and contents, matched on Latin
// letters without regard to case, on pinyin initials and on full pinyin, ranked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/text.h"

namespace quillo {

// One entry as the search sees it. A password entry is found by its comment only.
struct SearchEntry {
  GbText comment;
  GbText content;
  bool password = false;
};

// A byte range [first, second) of the text it belongs to.
using TextSpan = std::pair<std::size_t, std::size_t>;

struct SearchHit {
  int group = 0;  // 0-2
  int index = 0;  // the entry's position in its group's list
  GbText comment;
  GbText preview;  // the start of the content, one line; empty for a password entry
  std::vector<TextSpan> commentMarks;  // the matched characters, in `comment`
  std::vector<TextSpan> previewMarks;  // the matched characters, in `preview`
};

// One group's entries as the index holds them: their text and one letter code per character
// of the comments and of the contents (apart, so that a scan of either reads only its own; see
// the .cpp). Built on any thread, from the entries alone; the index takes it whole, so a search
// sees a group as it was before a change or after it, never a part of one.
class SearchGroup {
 public:
  SearchGroup() = default;
  // `entries` in list order.
  explicit SearchGroup(const std::vector<SearchEntry>& entries);
  std::size_t HeldBytes() const;
  std::size_t EntryCount() const { return entries_.size() - 1; }

 private:
  friend class SearchIndex;
  // Where one entry's text and letter codes start: its comment, then its content (none for a
  // password entry); the next entry's starts end it.
  struct Indexed {
    std::uint32_t textStart = 0;
    std::uint32_t commentBytes = 0;
    std::uint32_t commentCodesStart = 0;
    std::uint32_t contentCodesStart = 0;
  };
  // Whether a character typed as itself in `query` is missing from every entry: then nothing
  // matches.
  bool LacksACharacterOf(std::string_view query) const;
  void NoteTwoByteCharacters(std::string_view text);

  std::string text_;
  // Which two-byte characters the text holds, a bit each (see the .cpp).
  std::vector<std::uint64_t> twoByteCharacters_;
  std::string commentCodes_;
  std::string contentCodes_;
  // The entries in list order, followed by one that marks the end.
  std::vector<Indexed> entries_ = {Indexed{}};
};

// Every entry a query matches, anywhere, group by group: bit i of a group's set (64 a word) for
// its entry i; and which version of each group the set was found in.
struct QueryMatches {
  std::string query;
  std::array<std::uint64_t, 3> versions{};
  std::array<std::vector<std::uint64_t>, 3> groups;
};

// Narrowing as the user types: a match of a query is a match of each query it extends, so
// once every entry a query matches is known, a longer query checks only those.
class SearchIndex {
 public:
  // Replaces everything known about `group` (0-2) with `built`: a move, cheap on the thread
  // that searches whatever the group's size.
  void TakeGroup(int group, SearchGroup built);
  // The same with `entries`, in list order, built here.
  void SetGroup(int group, const std::vector<SearchEntry>& entries) { TakeGroup(group, SearchGroup(entries)); }
  // The best `limit` matches of `query` (GB18030, as typed): `currentGroup`'s first, then
  // exact and prefix matches of a comment (a whole comment before a start) before matches
  // inside it, before matches in a content; ties keep the list order. An empty query finds
  // nothing. A Find that checked every entry knows all its query's matches from then on; a
  // query that extends one whose matches are known checks only those.
  std::vector<SearchHit> Find(std::string_view query, int currentGroup, std::size_t limit);
  // After a Find that stopped at its limit: the work that finds every entry its query matches,
  // to run on any thread (it holds the groups as they are now); its result goes to
  // TakeMatches. Empty when those matches are known.
  std::function<QueryMatches()> MatchesToFind() const;
  // Keeps `matches` when they narrow what the last query typed checks; a group changed since
  // they were found is checked whole.
  void TakeMatches(QueryMatches matches);
  // The bytes the index holds, its copy of the entries' text and the known matches included.
  std::size_t HeldBytes() const;

 private:
  class GroupSearch;
  // The known matches of `group` when they narrow a search for `query`, else null.
  const std::vector<std::uint64_t>* Narrowing(const QueryMatches& known, std::string_view query, int group) const;

  // Shared with the work of MatchesToFind, which a TakeGroup meanwhile leaves untouched.
  std::array<std::shared_ptr<const SearchGroup>, 3> groups_ = {
      std::make_shared<SearchGroup>(), std::make_shared<SearchGroup>(), std::make_shared<SearchGroup>()};
  std::array<std::uint64_t, 3> versions_{};  // a group's counts its TakeGroups
  std::string lastQuery_;
  bool lastFoundAll_ = true;  // whether the last Find checked every entry
  QueryMatches known_;       // an empty query: none known
};

}  // namespace quillo
