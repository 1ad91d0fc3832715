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

}  // namespace

// The search of one group for one query: the entries ranked, the best `need` of them kept.
class SearchIndex::GroupSearch {
 public:
  GroupSearch(const SearchGroup& group, int groupNumber, const PinyinQuery& query)
      : group_(group), number_(groupNumber), query_(query), taken_(Count(), false) {}

  void Collect(std::size_t need, std::vector<SearchHit>& hits) {
    if (need == 0 || Count() == 0) return;
    // Matches at a comment's start: a check per entry; those covering the comment go first.
    std::vector<std::pair<std::size_t, std::size_t>> starts;  // entry, bytes matched
    for (std::size_t i = 0; i < Count(); ++i) {
      if (CommentChars(i) == 0 || !query_.MayStartAt(CommentCodes(i), 0, CommentChars(i))) continue;
      const auto match = query_.MatchAt(Comment(i), CommentCodes(i), true);
      if (match.bytes == 0) continue;
      taken_[i] = true;
      if (!match.coversText) {
        starts.emplace_back(i, match.bytes);
        continue;
      }
      AddHit(i, true, {0, group_.entries_[i].commentBytes}, hits);
      if (--need == 0) return;
    }
    for (auto [i, bytes] : starts) {
      AddHit(i, true, {0, bytes}, hits);
      if (--need == 0) return;
    }
    // Matches inside a comment, then in a content: a sweep over all the group's codes each.
    Sweep(true, 1, need, hits);
    Sweep(false, 0, need, hits);
  }

 private:
  std::size_t Count() const { return group_.entries_.size() - 1; }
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
  void Sweep(bool comment, std::size_t firstChar, std::size_t& need, std::vector<SearchHit>& hits) {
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
        if (taken_[i]) continue;
        const std::string_view text = (comment ? Comment(i) : Content(i)).substr(byte);
        if (!query_.MayMatchAt(text, codes.data() + c, start(i + 1) - c)) continue;
        if (const auto match = query_.MatchAt(text, codes.data() + c, false); match.bytes != 0) {
          AddHit(i, comment, {byte, byte + match.bytes}, hits);
          --need;
        }
      }
      count = 0;
    };
    std::size_t i = 0;  // the entry that holds character c
    std::uint32_t starts = 0;
    for (std::size_t span = query_.NextStarts(codes.data(), 0, codes.size(), starts); span < codes.size() && need > 0;
         span = query_.NextStarts(codes.data(), span + PinyinQuery::kStartsSpan, codes.size(), starts)) {
      for (; starts != 0; starts &= starts - 1) {
        const std::size_t c = span + std::countr_zero(starts);
        while (start(i + 1) <= c) ++i;
        const std::size_t first = start(i);
        if (taken_[i] || c < first + firstChar || !query_.MayStartAt(codes.data(), c, start(i + 1))) continue;
        const std::size_t byte = BytesOfLetterCodes(codes.data() + first, c - first);
        __builtin_prefetch((comment ? Comment(i) : Content(i)).data() + byte);
        places[count++] = {i, c, byte};
        if (count == places.size()) judge();
      }
    }
    judge();
  }

  void AddHit(std::size_t i, bool inComment, TextSpan span, std::vector<SearchHit>& hits) {
    SearchHit hit = HitOf(i);
    if (inComment) {
      hit.commentMarks.push_back(span);
    } else if (span.first < hit.preview.size()) {
      hit.previewMarks.push_back({span.first, std::min(span.second, hit.preview.size())});
    }
    hits.push_back(std::move(hit));
    taken_[i] = true;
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
  const PinyinQuery& query_;
  std::vector<bool> taken_;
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
    if (!entry.password) {
      text_ += entry.content;
      AppendLetterCodes(entry.content, contentCodes_);
    }
    entries_.push_back(indexed);
  }
  entries_.push_back({static_cast<std::uint32_t>(text_.size()), 0, static_cast<std::uint32_t>(commentCodes_.size()),
                      static_cast<std::uint32_t>(contentCodes_.size())});
  commentCodes_.shrink_to_fit();
  contentCodes_.shrink_to_fit();
}

std::size_t SearchGroup::HeldBytes() const {
  return sizeof(*this) + text_.capacity() + commentCodes_.capacity() + contentCodes_.capacity() +
         entries_.capacity() * sizeof(Indexed);
}

void SearchIndex::TakeGroup(int group, SearchGroup built) {
  if (group >= 0 && group <= 2) groups_[group] = std::move(built);
}

std::vector<SearchHit> SearchIndex::Find(std::string_view query, int currentGroup,
                                         std::size_t limit) const {
  std::vector<SearchHit> hits;
  const PinyinQuery pinyinQuery(query);
  if (pinyinQuery.empty()) return hits;
  int order[3] = {0, 1, 2};
  if (currentGroup >= 0 && currentGroup <= 2) std::rotate(order, order + currentGroup, order + currentGroup + 1);
  for (int group : order) {
    GroupSearch(groups_[group], group, pinyinQuery).Collect(limit - std::min(limit, hits.size()), hits);
  }
  return hits;
}

std::size_t SearchIndex::HeldBytes() const {
  std::size_t bytes = sizeof(*this);
  for (const SearchGroup& group : groups_) bytes += group.HeldBytes() - sizeof(group);
  return bytes;
}

}  // namespace quillo
