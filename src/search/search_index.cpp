#include "search/search_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "core/text/pinyin_match.h"

namespace quillo {
namespace {

constexpr std::size_t kPreviewBytes = 60;

GbText PreviewOf(std::string_view content) {
  return CutToBytes(content.substr(0, content.find_first_of("\r\n")), kPreviewBytes);
}

using Bits = std::vector<std::uint64_t>;

bool HasBit(const Bits& bits, std::size_t i) { return bits[i / 64] >> (i % 64) & 1; }

// A two-byte character's place among them all: 191 second bytes (0x40-0xFE) to each first.
constexpr std::size_t kTwoByteCharacters = 126 * 191;
std::size_t TwoByteCharacterAt(std::string_view text, std::size_t pos) {
  return (static_cast<unsigned char>(text[pos]) - 0x81u) * 191 + (static_cast<unsigned char>(text[pos + 1]) - 0x40u);
}

// Whether `query` extends `known` by whole characters: `known` was a whole query, yet its
// last bytes may begin a character of `query`.
bool Extends(std::string_view query, std::string_view known) {
  if (known.empty() || !query.starts_with(known)) return false;
  std::size_t pos = 0;
  while (pos < known.size()) pos += CharLengthAt(query, pos);
  return pos == known.size();
}

}  // namespace

// The search of one group for one query: the entries ranked, the best `need` of them kept;
// with `only`, the entries whose bits it holds, all others known not to match.
class SearchIndex::GroupSearch {
 public:
  // `query` is `typed` made ready.
  GroupSearch(const SearchGroup& group, int groupNumber, std::string_view typed, const PinyinQuery& query, const Bits* only)
      : group_(group), number_(groupNumber), typed_(typed), query_(query), only_(only), taken_((Count() + 63) / 64, 0) {}

  // Whether it checked every entry: then the entries taken are all the query matches. Without
  // `hits`, takes them without making hits.
  bool Collect(std::size_t need, std::vector<SearchHit>* hits) {
    if (need == 0) return false;
    if (group_.LacksACharacterOf(typed_)) return true;
    // Matches at a comment's start: a check per entry; those covering the comment go first.
    std::vector<std::pair<std::size_t, std::size_t>> starts;  // entry, bytes matched
    const bool stopped = !EachEntry([&](std::size_t i) {
      if (CommentChars(i) == 0 || !query_.MayStartAt(CommentCodes(i), 0, CommentChars(i))) return true;
      const auto match = query_.MatchAt(Comment(i), CommentCodes(i), true);
      if (match.bytes == 0) return true;
      Take(i);
      if (!match.coversText) {
        starts.emplace_back(i, match.bytes);
        return true;
      }
      AddHit(i, true, {0, group_.entries_[i].commentBytes}, hits);
      return --need != 0;
    });
    if (stopped) return false;
    for (auto [i, bytes] : starts) {
      AddHit(i, true, {0, bytes}, hits);
      if (--need == 0) return false;
    }
    // Matches inside a comment, then in a content: a sweep over the group's codes each.
    Sweep(true, 1, need, hits);
    Sweep(false, 0, need, hits);
    return need != 0;
  }

  Bits Taken() && { return std::move(taken_); }

 private:
  std::size_t Count() const { return group_.EntryCount(); }
  bool Taken(std::size_t i) const { return HasBit(taken_, i); }
  void Take(std::size_t i) { taken_[i / 64] |= std::uint64_t{1} << (i % 64); }
  // Calls `each` with every entry to check, in list order, while it returns true; false when
  // it stopped.
  template <typename Each>
  bool EachEntry(Each each) const {
    if (only_ == nullptr) {
      for (std::size_t i = 0; i < Count(); ++i) {
        if (!each(i)) return false;
      }
      return true;
    }
    for (std::size_t word = 0; word < only_->size(); ++word) {
      for (std::uint64_t bits = (*only_)[word]; bits != 0; bits &= bits - 1) {
        if (!each(word * 64 + std::countr_zero(bits))) return false;
      }
    }
    return true;
  }
  const char* CommentCodes(std::size_t i) const { return group_.commentCodes_.data() + group_.entries_[i].commentCodesStart; }
  std::size_t CommentChars(std::size_t i) const {
    return group_.entries_[i + 1].commentCodesStart - group_.entries_[i].commentCodesStart;
  }
  std::string_view Comment(std::size_t i) const {
    return std::string_view(group_.text_).substr(group_.entries_[i].textStart, group_.entries_[i].commentBytes);
  }
  std::string_view Content(std::size_t i) const {
    const std::size_t start = group_.entries_[i].textStart + group_.entries_[i].commentBytes;
    return std::string_view(group_.text_).substr(start, group_.entries_[i + 1].textStart - start);
  }
  // Adds, in list order until `need` is met, each entry not taken yet whose comment (or
  // content) holds a match from its character `firstChar` on, marking its first match.
  void Sweep(bool comment, std::size_t firstChar, std::size_t& need, std::vector<SearchHit>* hits) {
    if (need == 0) return;
    const std::string& codes = comment ? group_.commentCodes_ : group_.contentCodes_;
    const auto start = [&](std::size_t i) -> std::size_t {
      return comment ? group_.entries_[i].commentCodesStart : group_.entries_[i].contentCodesStart;
    };
    // Places the codes let through, gathered a few at a time so that reading their text from
    // memory overlaps.
    struct Place {
      std::size_t entry, at, byte;
    };
    std::array<Place, 16> places;
    std::size_t count = 0;
    const auto judge = [&] {
      for (std::size_t p = 0; p < count && need > 0; ++p) {
        const auto [i, c, byte] = places[p];
        if (Taken(i)) continue;
        const std::string_view text = (comment ? Comment(i) : Content(i)).substr(byte);
        if (!query_.MayMatchAt(text, codes.data() + c, start(i + 1) - c)) continue;
        if (const auto match = query_.MatchAt(text, codes.data() + c, false); match.bytes != 0) {
          AddHit(i, comment, {byte, byte + match.bytes}, hits);
          --need;
        }
      }
      count = 0;
    };
    // The codes from `from` to `end`, whose first is entry i's.
    const auto sweep = [&](std::size_t i, std::size_t from, std::size_t end) {
      std::uint32_t starts = 0;
      for (std::size_t span = query_.NextStarts(codes.data(), from, end, starts); span < end && need > 0;
           span = query_.NextStarts(codes.data(), span + PinyinQuery::kStartsSpan, end, starts)) {
        for (; starts != 0; starts &= starts - 1) {
          const std::size_t c = span + std::countr_zero(starts);
          while (start(i + 1) <= c) ++i;
          const std::size_t first = start(i);
          if (Taken(i) || c < first + firstChar || !query_.MayStartAt(codes.data(), c, start(i + 1))) continue;
          const std::size_t byte = BytesOfLetterCodes(codes.data() + first, c - first);
          __builtin_prefetch((comment ? Comment(i) : Content(i)).data() + byte);
          places[count++] = {i, c, byte};
          if (count == places.size()) judge();
        }
      }
    };
    if (only_ == nullptr) {
      sweep(0, 0, codes.size());
    } else {
      EachEntry([&](std::size_t i) {
        if (!Taken(i)) sweep(i, start(i), start(i + 1));
        return need > 0;
      });
    }
    judge();
  }

  void AddHit(std::size_t i, bool inComment, TextSpan span, std::vector<SearchHit>* hits) {
    Take(i);
    if (hits == nullptr) return;
    SearchHit hit = HitOf(i);
    if (inComment) {
      hit.commentMarks.push_back(span);
    } else if (span.first < hit.preview.size()) {
      hit.previewMarks.push_back({span.first, std::min(span.second, hit.preview.size())});
    }
    hits->push_back(std::move(hit));
  }

  SearchHit HitOf(std::size_t i) const {
    SearchHit hit;
    hit.group = number_;
    hit.index = static_cast<int>(i);
    hit.comment = GbText(Comment(i));
    hit.preview = PreviewOf(Content(i));
    return hit;
  }

  const SearchGroup& group_;
  int number_;
  std::string_view typed_;
  const PinyinQuery& query_;
  const Bits* only_;
  Bits taken_;
};

SearchGroup::SearchGroup(const std::vector<SearchEntry>& entries) {
  std::size_t textBytes = 0, commentBytes = 0;
  for (const SearchEntry& entry : entries) {
    commentBytes += entry.comment.size();
    textBytes += entry.comment.size() + (entry.password ? 0 : entry.content.size());
  }
  text_.reserve(textBytes);
  commentCodes_.reserve(commentBytes);
  contentCodes_.reserve(textBytes - commentBytes);
  entries_.clear();  // the end marker follows the entries
  entries_.reserve(entries.size() + 1);
  for (const SearchEntry& entry : entries) {
    Indexed indexed;
    indexed.textStart = static_cast<std::uint32_t>(text_.size());
    indexed.commentCodesStart = static_cast<std::uint32_t>(commentCodes_.size());
    indexed.contentCodesStart = static_cast<std::uint32_t>(contentCodes_.size());
    indexed.commentBytes = static_cast<std::uint32_t>(entry.comment.size());
    text_ += entry.comment;
    AppendLetterCodes(entry.comment, commentCodes_);
    NoteTwoByteCharacters(entry.comment);
    if (!entry.password) {
      text_ += entry.content;
      AppendLetterCodes(entry.content, contentCodes_);
      NoteTwoByteCharacters(entry.content);
    }
    entries_.push_back(indexed);
  }
  entries_.push_back({static_cast<std::uint32_t>(text_.size()), 0, static_cast<std::uint32_t>(commentCodes_.size()),
                      static_cast<std::uint32_t>(contentCodes_.size())});
  commentCodes_.shrink_to_fit();
  contentCodes_.shrink_to_fit();
}

void SearchGroup::NoteTwoByteCharacters(std::string_view text) {
  // Each comment and content apart, as a search steps through it: a broken byte at the end of
  // one never pairs with the first of the next.
  if (twoByteCharacters_.empty()) twoByteCharacters_.assign((kTwoByteCharacters + 63) / 64, 0);
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    length = CharLengthAt(text, pos);
    if (length == 2) {
      const std::size_t at = TwoByteCharacterAt(text, pos);
      twoByteCharacters_[at / 64] |= std::uint64_t{1} << (at % 64);
    }
  }
}

bool SearchGroup::LacksACharacterOf(std::string_view query) const {
  if (twoByteCharacters_.empty()) return false;
  for (std::size_t pos = 0, length = 0; pos < query.size(); pos += length) {
    length = CharLengthAt(query, pos);
    if (length == 2 && !HasBit(twoByteCharacters_, TwoByteCharacterAt(query, pos))) return true;
  }
  return false;
}

std::size_t SearchGroup::HeldBytes() const {
  return sizeof(*this) + text_.capacity() + commentCodes_.capacity() + contentCodes_.capacity() +
         entries_.capacity() * sizeof(Indexed) + twoByteCharacters_.capacity() * sizeof(std::uint64_t);
}

void SearchIndex::TakeGroup(int group, SearchGroup built) {
  if (group < 0 || group > 2) return;
  groups_[group] = std::make_shared<const SearchGroup>(std::move(built));
  ++versions_[group];
}

namespace {

// Checked apart, an entry costs a few times what a sweep over all of them spends on it: many
// matches narrow only while they are a small share of the group.
std::size_t NarrowingMatches(const SearchGroup& group) {
  constexpr std::size_t kFewMatches = 4096, kSmallShare = 8;
  return std::max(kFewMatches, group.EntryCount() / kSmallShare);
}

// Stands for a group whose matches were too many to narrow with: never a group's version.
constexpr std::uint64_t kTooManyMatches = ~std::uint64_t{0};

}  // namespace

const Bits* SearchIndex::Narrowing(const QueryMatches& known, std::string_view query, int group) const {
  if (known.versions[group] != versions_[group] || !Extends(query, known.query)) return nullptr;
  std::size_t count = 0;
  for (const std::uint64_t word : known.groups[group]) count += std::popcount(word);
  if (count > NarrowingMatches(*groups_[group])) return nullptr;
  return &known.groups[group];
}

std::vector<SearchHit> SearchIndex::Find(std::string_view query, int currentGroup, std::size_t limit) {
  std::vector<SearchHit> hits;
  const PinyinQuery pinyinQuery(query);
  lastQuery_ = pinyinQuery.empty() ? std::string_view() : query;
  lastFoundAll_ = true;
  if (pinyinQuery.empty()) return hits;
  int order[3] = {0, 1, 2};
  if (currentGroup >= 0 && currentGroup <= 2) std::rotate(order, order + currentGroup, order + currentGroup + 1);
  QueryMatches found{lastQuery_, versions_, {}};
  for (int group : order) {
    GroupSearch search(*groups_[group], group, query, pinyinQuery, Narrowing(known_, query, group));
    lastFoundAll_ = search.Collect(limit - std::min(limit, hits.size()), &hits) && lastFoundAll_;
    found.groups[group] = std::move(search).Taken();
  }
  if (lastFoundAll_) known_ = std::move(found);
  return hits;
}

std::function<QueryMatches()> SearchIndex::MatchesToFind() const {
  if (lastFoundAll_ || known_.query == lastQuery_) return {};
  // The known matches that narrow this work too, copied: a few bits per entry.
  std::array<std::optional<Bits>, 3> narrowing;
  for (int group = 0; group < 3; ++group) {
    if (const Bits* bits = Narrowing(known_, lastQuery_, group)) narrowing[group] = *bits;
  }
  return [query = lastQuery_, groups = groups_, versions = versions_, narrowing] {
    const PinyinQuery pinyinQuery(query);
    QueryMatches matches{query, versions, {}};
    for (int group = 0; group < 3; ++group) {
      GroupSearch search(*groups[group], group, query, pinyinQuery, narrowing[group] ? &*narrowing[group] : nullptr);
      // Past the most that narrow, the rest is not worth finding: a letter or two match most
      // entries, and a sweep over them all would only hold up the keystrokes that follow.
      if (search.Collect(NarrowingMatches(*groups[group]) + 1, nullptr)) {
        matches.groups[group] = std::move(search).Taken();
      } else {
        matches.versions[group] = kTooManyMatches;
      }
    }
    return matches;
  };
}

void SearchIndex::TakeMatches(QueryMatches matches) {
  // Useless for the query typed now; or narrowing it less than those known.
  if (!Extends(lastQuery_, matches.query)) return;
  if (Extends(lastQuery_, known_.query) && known_.query.size() >= matches.query.size()) return;
  known_ = std::move(matches);
}

std::size_t SearchIndex::HeldBytes() const {
  std::size_t bytes = sizeof(*this);
  for (const auto& group : groups_) bytes += group->HeldBytes();
  for (const Bits& bits : known_.groups) bytes += bits.capacity() * sizeof(std::uint64_t);
  return bytes;
}

}  // namespace quillo
