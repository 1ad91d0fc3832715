/*
 * Splits header blocks into lines and reads names, values, the status and the redirect target from
 * them. Every reader goes through HeaderLines and the split at the first ":".
 */
#include "net/http_headers.h"

#include <algorithm>

namespace quillo {

std::vector<GbText> HeaderLines(std::string_view block) {
  std::vector<GbText> lines;
  // CR and LF are never bytes of a double-byte character, so a plain byte search will do.
  std::size_t start = 0;
  // The "<=" lets a last line without a line end be taken. Example: "A: 1\r\nB: 2" gives "A: 1",
  // then an empty piece between CR and LF that is dropped as blank, then "B: 2" ending at the
  // block's size.
  while (start <= block.size()) {
    const std::size_t end = std::min(block.find_first_of("\r\n", start), block.size());
    const std::string_view line = block.substr(start, end - start);
    if (!TrimBlanks(line).empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

GbText HeaderName(std::string_view line) {
  const std::size_t colon = FindAsciiChar(line, ':');
  // The colon's position counts from 1, so the first colon - 1 bytes are the name; 0 means there
  // is no ":".
  return colon == 0 ? GbText() : GbText(TrimBlanks(line.substr(0, colon - 1)));
}

GbText HeaderValue(std::string_view line) {
  const std::size_t colon = FindAsciiChar(line, ':');
  // substr(colon) starts on the byte after the ":".
  return colon == 0 ? GbText() : GbText(TrimBlanks(line.substr(colon)));
}

bool HasHeader(const std::vector<GbText>& lines, std::string_view name) {
  for (const GbText& line : lines) {
    if (EqualsIgnoringAsciiCase(HeaderName(line), name)) return true;
  }
  return false;
}

std::optional<GbText> FindHeader(std::string_view block, std::string_view name) {
  for (const GbText& line : HeaderLines(block)) {
    if (EqualsIgnoringAsciiCase(HeaderName(line), name)) return HeaderValue(line);
  }
  return std::nullopt;
}

GbText ResponseStatus(std::string_view block) {
  const std::vector<GbText> lines = HeaderLines(block);
  if (lines.empty()) return {};
  const std::size_t space = FindAsciiChar(lines.front(), ' ');
  // In "HTTP/1.1 200 OK" the first space is at position 9, so the status is "200 OK".
  return space == 0 ? GbText() : GbText(TrimBlanks(std::string_view(lines.front()).substr(space)));
}

int StatusCode(std::string_view status) { return LeadingInteger(status); }

GbText RedirectLocation(std::string_view block) {
  GbText location;
  for (const GbText& line : HeaderLines(block)) {
    // Keeps overwriting, so the last Location wins, unlike FindHeader, which returns the first.
    if (EqualsIgnoringAsciiCase(HeaderName(line), "Location")) location = HeaderValue(line);
  }
  return location;
}

}  // namespace quillo
