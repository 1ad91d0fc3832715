/*
 * Reads the cookies a response sets and merges them with the ones a request sent, all as ";
 * "-joined text of name=value items. CookieItems strips spaces and splits the text, CookieName and
 * the deletion suffix decide which items survive a merge, and JoinCookies rebuilds the text.
 */
#include "net/cookies.h"

#include <unordered_set>
#include <vector>

#include "net/http_headers.h"

namespace quillo {
namespace {

constexpr std::string_view kFullWidthSpace = "\xA1\xA1";
constexpr std::string_view kDeletedSuffix = "=deleted";

// Steps through whole characters with CharLengthAt, so the two bytes of kFullWidthSpace match only
// when they form one character, never when they fall across the tail of one character and the head
// of the next.
GbText WithoutSpaces(std::string_view text) {
  GbText kept;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharLengthAt(text, pos);
    const std::string_view character = text.substr(pos, length);
    if (character != " " && character != kFullWidthSpace) kept.append(character);
    pos += length;
  }
  return kept;
}

std::vector<GbText> CookieItems(std::string_view cookies) {
  std::vector<GbText> items = SplitAtAscii(WithoutSpaces(cookies), ';');
  std::erase(items, GbText());
  return items;
}

// FindAsciiChar's result is read as a position counted from 1, with 0 meaning none. For "sid=7" it
// gives 4, so the name is the first 3 bytes. An item without "=" is its own name.
std::string_view CookieName(std::string_view item) {
  const std::size_t equals = FindAsciiChar(item, '=');
  return equals == 0 ? item : item.substr(0, equals - 1);
}

GbText JoinCookies(const std::vector<GbText>& items) {
  GbText joined;
  for (const GbText& item : items) joined += (joined.empty() ? "" : "; ") + item;
  return joined;
}

}  // namespace

GbText CookiesFromHeaders(std::string_view headerBlock) {
  std::vector<GbText> cookies;
  for (const GbText& line : HeaderLines(headerBlock)) {
    if (!EqualsIgnoringAsciiCase(HeaderName(line), "Set-Cookie")) continue;
    const GbText value = HeaderValue(line);
    const std::size_t semicolon = FindAsciiChar(value, ';');
    const std::string_view cookie = TrimBlanks(
        std::string_view(value).substr(0, semicolon == 0 ? value.size() : semicolon - 1));
    // Keeps a cookie only when it has an "=" that is not its first byte: "a=1" passes, while "=1"
    // and "flag" do not.
    if (FindAsciiChar(cookie, '=') > 1) cookies.emplace_back(cookie);
  }
  return JoinCookies(cookies);
}

// Example: sent "a=1; b=2" and received "b=3; c=deleted" build [b=3, c=deleted, a=1]. The merge
// drops c=deleted and returns "b=3; a=1".
GbText MergeCookies(std::string_view sent, std::string_view received) {
  std::vector<GbText> items = CookieItems(received);
  std::unordered_set<GbText> receivedNames;
  for (const GbText& item : items) receivedNames.emplace(CookieName(item));
  for (GbText& item : CookieItems(sent)) {
    if (!receivedNames.contains(GbText(CookieName(item)))) items.push_back(std::move(item));
  }
  std::vector<GbText> kept;
  std::unordered_set<GbText> seen;
  for (GbText& item : items) {
    // A repeat means a whole identical item, so two items with the same name and different values
    // both stay.
    if (item.ends_with(kDeletedSuffix) || !seen.insert(item).second) continue;
    kept.push_back(std::move(item));
  }
  return JoinCookies(kept);
}

}  // namespace quillo
