#include "net/http_headers.h"

namespace quillo {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<GbText> HeaderLines(std::string_view block) {
  std::vector<GbText> lines;
  for (GbText& line : SplitAtAscii(block, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!TrimSpaces(line).empty()) lines.push_back(std::move(line));
  }
  return lines;
}

GbText HeaderName(std::string_view line) {
  const std::size_t colon = FindAsciiChar(line, ':');
  return colon == 0 ? GbText() : GbText(TrimSpaces(line.substr(0, colon - 1)));
}

GbText HeaderValue(std::string_view line) {
  const std::size_t colon = FindAsciiChar(line, ':');
  return colon == 0 ? GbText() : GbText(TrimSpaces(line.substr(colon)));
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
  return space == 0 ? GbText() : GbText(TrimSpaces(std::string_view(lines.front()).substr(space)));
}

int StatusCode(std::string_view status) { return LeadingInteger(status); }

GbText RedirectLocation(std::string_view block) {
  GbText location;
  for (const GbText& line : HeaderLines(block)) {
    if (EqualsIgnoringAsciiCase(HeaderName(line), "Location")) location = HeaderValue(line);
  }
  return location;
}

}  // namespace quillo
