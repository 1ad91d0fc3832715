#include "search/search_index.h"

#include <algorithm>

namespace quillo {

void SearchIndex::SetGroup(int group, std::vector<SearchEntry> entries) {
  if (group < 0 || group > 2) return;
  groups_[group] = std::move(entries);
}

// For now a plain byte match of the comment, then of the content.
std::vector<SearchHit> SearchIndex::Find(std::string_view query, int currentGroup,
                                         std::size_t limit) const {
  std::vector<SearchHit> hits;
  if (query.empty()) return hits;
  for (int step = 0; step < 3 && hits.size() < limit; ++step) {
    int group = step == 0 ? currentGroup : (step <= currentGroup ? step - 1 : step);
    if (group < 0 || group > 2) continue;
    const auto& entries = groups_[group];
    for (std::size_t i = 0; i < entries.size() && hits.size() < limit; ++i) {
      const SearchEntry& entry = entries[i];
      std::size_t inComment = entry.comment.find(query);
      std::size_t inContent =
          entry.password ? std::string::npos : entry.content.find(query);
      if (inComment == std::string::npos && inContent == std::string::npos) continue;
      SearchHit hit{group, static_cast<int>(i), entry.comment, {}, {}, {}};
      if (!entry.password) hit.preview = CutToBytes(entry.content.substr(0, entry.content.find('\r')), 60);
      if (inComment != std::string::npos) hit.commentMarks.push_back({inComment, inComment + query.size()});
      else if (inContent < hit.preview.size()) hit.previewMarks.push_back({inContent, std::min(inContent + query.size(), hit.preview.size())});
      hits.push_back(std::move(hit));
    }
  }
  return hits;
}

}  // namespace quillo
