/*
 * Turns hover-tip text into lines of coloured segments in one left-to-right scan.
 * ParseBalloonMarkup keeps the start of the pending run and flushes it into a LineBuilder at each
 * line break or recognised font tag, then switches colour from the tag. ParseTag accepts only the
 * font tag's shapes, and MarkupColorNamed turns its name into a colour value; a tag with an
 * unknown name is still removed from the text.
 */
#include "ui/balloon_markup.h"

#include <cstdint>

namespace quillo {
namespace {

// A tag longer than this is not a font tag, so a stray "<" costs a short look ahead only.
constexpr std::size_t kLongestTag = 40;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowercased, so `prefix` must be written in lowercase, as every caller here passes
// it.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

struct Tag {
  bool closing = false;
  std::string_view colorName;  // opening tags
};

// The tag inside "<" and ">", or nullopt when it is no font tag.
std::optional<Tag> ParseTag(std::string_view inside) {
  inside = TrimBlanks(inside, " ");
  // Blanks here are spaces only. "/font" must stand alone, so "</fonts>" is text; an opening tag
  // needs a space after "font", then "color", "=" and a value, each maybe padded with spaces.
  if (StartsWithIgnoringCase(inside, "/font")) {
    if (!TrimBlanks(inside.substr(5), " ").empty()) return std::nullopt;
    return Tag{true, {}};
  }
  if (!StartsWithIgnoringCase(inside, "font ")) return std::nullopt;
  std::string_view rest = TrimBlanks(inside.substr(5), " ");
  if (!StartsWithIgnoringCase(rest, "color")) return std::nullopt;
  rest = TrimBlanks(rest.substr(5), " ");
  if (rest.empty() || rest.front() != '=') return std::nullopt;
  rest = TrimBlanks(rest.substr(1), " ");
  // Quotes are stripped only as a matching pair; a lone quote stays in the name, which
  // MarkupColorNamed then rejects.
  if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') &&
      rest.back() == rest.front()) {
    rest = rest.substr(1, rest.size() - 2);
  }
  if (rest.empty()) return std::nullopt;
  return Tag{false, rest};
}

class LineBuilder {
 public:
  void Append(std::string_view text, Color color) {
    if (text.empty()) return;
    // lines_ starts with one empty line, so back() is always valid; same-colour text joins the
    // last segment.
    std::vector<MarkupSegment>& line = lines_.back();
    if (!line.empty() && line.back().color == color) {
      line.back().text.append(text);
    } else {
      line.push_back({GbText(text), color});
    }
  }
  void Break() { lines_.emplace_back(); }
  MarkupLines Take() { return std::move(lines_); }

 private:
  MarkupLines lines_{1};
};

}  // namespace

std::optional<Color> MarkupColorNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNamed[] = {
      {"red", 0x0000FF},   {"yellow", 0x00FFFF}, {"white", 0xFFFFFF}, {"black", 0x000000},
      {"blue", 0xFF0000},  {"green", 0x008000},  {"gray", 0x808080},  {"grey", 0x808080},
      {"orange", 0x00A5FF},
  };
  for (const Named& named : kNamed) {
    // Equal length plus the prefix check makes a case-insensitive equality: "Red" matches, "redd"
    // does not.
    if (name.size() == named.name.size() && StartsWithIgnoringCase(name, named.name)) {
      return named.color;
    }
  }
  if (name.size() == 7 && name.front() == '#') {
    std::uint32_t rgb = 0;
    for (char c : name.substr(1)) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      // Each hex digit shifts in four bits: "#1A2B3C" builds 0x1A2B3C, which the swap below turns
      // into 0x3C2B1A.
      rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    // "#RRGGBB" to COLORREF's 0x00BBGGRR.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
  }
  return std::nullopt;
}

MarkupLines ParseBalloonMarkup(std::string_view text, Color baseColor) {
  LineBuilder lines;
  Color color = baseColor;
  std::size_t runStart = 0;
  std::size_t at = 0;
  auto flush = [&](std::size_t end) { lines.Append(text.substr(runStart, end - runStart), color); };
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      flush(at);
      // LF breaks; CR LF breaks once and is consumed as two bytes; any other CR is dropped without
      // a break, joining the text on both sides.
      if (c == '\n' || (at + 1 < text.size() && text[at + 1] == '\n')) lines.Break();
      at += (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
      runStart = at;
      continue;
    }
    if (c == '<') {
      const std::size_t close = text.find('>', at + 1);  // '>' is never part of a wider character
      // A "<" with no ">" within kLongestTag bytes, or with bracketed text ParseTag rejects, stays
      // text.
      if (close != std::string_view::npos && close - at <= kLongestTag) {
        if (std::optional<Tag> tag = ParseTag(text.substr(at + 1, close - at - 1))) {
          flush(at);
          if (tag->closing) {
            color = baseColor;
          } else if (std::optional<Color> named = MarkupColorNamed(tag->colorName)) {
            color = *named;
          }
          at = close + 1;
          runStart = at;
          continue;
        }
      }
    }
    at += CharLengthAt(text, at);
  }
  flush(text.size());
  return lines.Take();
}

}  // namespace quillo
