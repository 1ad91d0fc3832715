/*
 * Builds the service's listing addresses and pulls the folder id and the first file address out of
 * listing text. FolderIdFromListing finds every item start marker, every item end marker and every
 * occurrence of the name, one pass each. IdBefore then pairs markers with each occurrence of the
 * name by binary search over those sorted positions.
 */
#include "net/listing.h"

#include <algorithm>
#include <vector>

#include "net/percent_coding.h"

namespace quillo {
namespace {

constexpr std::string_view kItemStart = "<li id=\"ml_";
constexpr std::string_view kItemEnd = "\" class=\"gml\"";

GbText ServiceUrl(std::string_view address, std::string_view pathAndQuery) {
  while (address.ends_with('/')) address.remove_suffix(1);
  // Trailing slashes were dropped, so a configured address with or without a final "/" gives the
  // same path.
  return GbText(address) + GbText(pathAndQuery);
}

// 0-based starts of the occurrences of `needle` that start and end between characters, in
// one pass: a listing may be large and hold many of them.
std::vector<std::size_t> Occurrences(std::string_view text, std::string_view needle) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos + needle.size() <= text.size();) {
    if (text.compare(pos, needle.size(), needle) == 0) {
      std::size_t end = pos;
      while (end < pos + needle.size()) end += CharLengthAt(text, end);
      // A match counts only if whole characters cover it exactly, so a needle whose last byte is
      // the first byte of a double-byte character is not a match.
      if (end == pos + needle.size()) {
        starts.push_back(pos);
        // Jumps past the match, so occurrences never overlap.
        pos = end;
        continue;
      }
    }
    pos += CharLengthAt(text, pos);
  }
  return starts;
}

// The id of the item that holds the name at 0-based `name`, when its markers stand before it.
std::optional<GbText> IdBefore(std::string_view listing, const std::vector<std::size_t>& itemStarts,
                               const std::vector<std::size_t>& itemEnds, std::size_t name) {
  // The last item start that ends at or before the name.
  const auto start = std::upper_bound(itemStarts.begin(), itemStarts.end(), name,
                                      [](std::size_t position, std::size_t itemStart) {
                                        // Finds the first item start whose marker ends after the
                                        // name. The start before it is the nearest one whose
                                        // marker ends at or before the name.
                                        return position < itemStart + kItemStart.size();
                                      });
  if (start == itemStarts.begin()) return std::nullopt;
  const std::size_t idStart = *std::prev(start) + kItemStart.size();
  const auto end = std::lower_bound(itemEnds.begin(), itemEnds.end(), idStart);
  // Refuses when no end marker follows, when the end marker stands right at the id start (an empty
  // id), or when it would run past the name. Example: a start marker at 0, the id "42" at 11, and
  // an end marker at 13 ending at 26, with the name at 27, give "42".
  if (end == itemEnds.end() || *end == idStart || *end + kItemEnd.size() > name) {
    return std::nullopt;
  }
  return GbText(listing.substr(idStart, *end - idStart));
}

}  // namespace

GbText FolderListingUrl(std::string_view listingAddress, std::string_view account) {
  return ServiceUrl(listingAddress,
                    "/f_ht/ajcx/ml.aspx?cz=ml_dq&_dlmc=" + PercentEncodeUtf8(account) + "&_dlmm=");
}

GbText FileListingUrl(std::string_view listingAddress, std::string_view folderId,
                      std::string_view account) {
  return ServiceUrl(listingAddress, "/f_ht/ajcx/wj.aspx?cz=dq&mlbh=" + PercentEncodeUtf8(folderId) +
                                        "&_dlmc=" + PercentEncodeUtf8(account) + "&_dlmm=");
}

std::optional<GbText> FolderIdFromListing(std::string_view listing, std::string_view folderName) {
  // An empty name would match at every position.
  if (folderName.empty()) return std::nullopt;
  const std::vector<std::size_t> itemStarts = Occurrences(listing, kItemStart);
  const std::vector<std::size_t> itemEnds = Occurrences(listing, kItemEnd);
  for (const std::size_t name : Occurrences(listing, folderName)) {
    // Occurrences are tried in text order and the first with a proper item before it wins, so an
    // earlier occurrence without markers is passed over.
    if (auto id = IdBefore(listing, itemStarts, itemEnds, name)) return id;
  }
  return std::nullopt;
}

std::optional<GbText> FirstFileUrlFromListing(std::string_view listing) {
  GbText url = TextBetween(listing, "data-url=#引号", "#引号>");
  // An empty value counts as none.
  if (url.empty()) return std::nullopt;
  return url;
}

}  // namespace quillo
