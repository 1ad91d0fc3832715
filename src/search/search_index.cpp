#include "search/search_index.h"

#include <algorithm>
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
      hits.push_back(HitOf(i));
      hits.back().commentMarks.push_back({0, group_.entries[i].commentBytes});
      if (--need == 0) return;
    }
    for (auto [i, bytes] : starts) {
      hits.push_back(HitOf(i));
      hits.back().commentMarks.push_back({0, bytes});
      if (--need == 0) return;
    }
    for (std::size_t i = 0; i < Count() && need > 0; ++i) {
      if (taken_[i]) continue;
      if (auto span = Find(Comment(i), CommentCodes(i), CommentChars(i), 1)) {
        SearchHit hit = HitOf(i);
        hit.commentMarks.push_back(*span);
        hits.push_back(std::move(hit));
        taken_[i] = true;
        --need;
      }
    }
    for (std::size_t i = 0; i < Count() && need > 0; ++i) {
      if (taken_[i]) continue;
      if (auto span = Find(Content(i), ContentCodes(i), ContentChars(i), 0)) {
        SearchHit hit = HitOf(i);
        if (span->first < hit.preview.size()) {
          hit.previewMarks.push_back({span->first, std::min(span->second, hit.preview.size())});
        }
        hits.push_back(std::move(hit));
        --need;
      }
    }
  }

 private:
  std::size_t Count() const { return group_.entries.size() - 1; }
  const char* CommentCodes(std::size_t i) const { return group_.commentCodes.data() + group_.entries[i].commentCodesStart; }
  std::size_t CommentChars(std::size_t i) const {
    return group_.entries[i + 1].commentCodesStart - group_.entries[i].commentCodesStart;
  }
  const char* ContentCodes(std::size_t i) const { return group_.contentCodes.data() + group_.entries[i].contentCodesStart; }
  std::size_t ContentChars(std::size_t i) const {
    return group_.entries[i + 1].contentCodesStart - group_.entries[i].contentCodesStart;
  }
  std::string_view Comment(std::size_t i) const {
    return std::string_view(group_.text).substr(group_.entries[i].textStart, group_.entries[i].commentBytes);
  }
  std::string_view Content(std::size_t i) const {
    const std::size_t start = group_.entries[i].textStart + group_.entries[i].commentBytes;
    return std::string_view(group_.text).substr(start, group_.entries[i + 1].textStart - start);
  }
  // The first match in `text` (whose `chars` letter codes `codes` holds) starting at character
  // `firstChar` or later, as a byte range.
  std::optional<TextSpan> Find(std::string_view text, const char* codes, std::size_t chars,
                               std::size_t firstChar) const {
    std::size_t byte = BytesOfLetterCodes(codes, firstChar);
    std::size_t counted = firstChar;  // `byte` is where character `counted` starts
    for (std::size_t c = query_.NextStart(codes, firstChar, chars); c < chars;
         c = query_.NextStart(codes, c + 1, chars)) {
      byte += BytesOfLetterCodes(codes + counted, c - counted);
      counted = c;
      const auto match = query_.MatchAt(text.substr(byte), codes + c, false);
      if (match.bytes != 0) return TextSpan{byte, byte + match.bytes};
    }
    return std::nullopt;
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
