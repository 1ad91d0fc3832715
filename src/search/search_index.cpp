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
  GroupSearch(const Group& group, int groupNumber, const PinyinQuery& query)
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
      AddHit(i, true, {0, group_.entries[i].commentBytes}, hits);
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
  std::size_t Count() const { return group_.entries.size() - 1; }
  const char* CommentCodes(std::size_t i) const { return group_.commentCodes.data() + group_.entries[i].commentCodesStart; }
  std::size_t CommentChars(std::size_t i) const {
    return group_.entries[i + 1].commentCodesStart - group_.entries[i].commentCodesStart;
  }
  std::string_view Comment(std::size_t i) const {
    return std::string_view(group_.text).substr(group_.entries[i].textStart, group_.entries[i].commentBytes);
  }
  std::string_view Content(std::size_t i) const {
    const std::size_t start = group_.entries[i].textStart + group_.entries[i].commentBytes;
    return std::string_view(group_.text).substr(start, group_.entries[i + 1].textStart - start);
  }
  // Adds, in list order until `need` is met, each entry not taken yet whose comment (or
  // content) holds a match from its character `firstChar` on, marking its first match.
  void Sweep(bool comment, std::size_t firstChar, std::size_t& need, std::vector<SearchHit>& hits) {
    if (need == 0) return;
    const std::string& codes = comment ? group_.commentCodes : group_.contentCodes;
    const auto start = [&](std::size_t i) -> std::size_t {
      return comment ? group_.entries[i].commentCodesStart : group_.entries[i].contentCodesStart;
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

  const Group& group_;
  int number_;
  const PinyinQuery& query_;
  std::vector<bool> taken_;
};

void SearchIndex::SetGroup(int group, std::vector<SearchEntry> entries) {
  if (group < 0 || group > 2) return;
  Group built;
  std::size_t textBytes = 0, commentBytes = 0;
  for (const SearchEntry& entry : entries) {
    commentBytes += entry.comment.size();
    textBytes += entry.comment.size() + (entry.password ? 0 : entry.content.size());
  }
  built.text.reserve(textBytes);
  built.commentCodes.reserve(commentBytes);
  built.contentCodes.reserve(textBytes - commentBytes);
  built.entries.clear();  // the end marker follows the entries
  built.entries.reserve(entries.size() + 1);
  for (const SearchEntry& entry : entries) {
    Indexed indexed;
    indexed.textStart = static_cast<std::uint32_t>(built.text.size());
    indexed.commentCodesStart = static_cast<std::uint32_t>(built.commentCodes.size());
    indexed.contentCodesStart = static_cast<std::uint32_t>(built.contentCodes.size());
    indexed.commentBytes = static_cast<std::uint32_t>(entry.comment.size());
    built.text += entry.comment;
    AppendLetterCodes(entry.comment, built.commentCodes);
    if (!entry.password) {
      built.text += entry.content;
      AppendLetterCodes(entry.content, built.contentCodes);
    }
    built.entries.push_back(indexed);
  }
  built.entries.push_back({static_cast<std::uint32_t>(built.text.size()), 0,
                           static_cast<std::uint32_t>(built.commentCodes.size()),
                           static_cast<std::uint32_t>(built.contentCodes.size())});
  built.commentCodes.shrink_to_fit();
  built.contentCodes.shrink_to_fit();
  groups_[group] = std::move(built);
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
  for (const Group& group : groups_) {
    bytes += group.text.capacity() + group.commentCodes.capacity() + group.contentCodes.capacity() +
             group.entries.capacity() * sizeof(Indexed);
  }
  return bytes;
}

}  // namespace quillo
