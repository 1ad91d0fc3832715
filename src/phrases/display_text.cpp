/*
 * Turns entry content and comments into the text that the hover tip and the list rows show.
 * Content is first cut to kDisplayTextSourceBytes and then broken into lines of about
 * kDisplayTextLineBytes. A comment's line breaks become spaces so that it fits on one row. A
 * password entry shows only the mask, never its content.
 */
#include "phrases/display_text.h"

#include "phrases/entry_text.h"

namespace quillo {

GbText MakeDisplayText(std::string_view text, std::size_t limit) {
  GbText result;
  std::size_t start = 0;
  // Starting after each CR LF means a text ending in CR LF gives no empty last line. Empty text
  // gives an empty result.
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 2;
    if (line.size() <= limit) {
      result.append(line).append("\r\n");
      continue;
    }
    GbText chunk;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t length = CharLengthAt(line, at);
      chunk.append(line.substr(at, length));
      at += length;
      // A chunk grows one whole character at a time and closes once it reaches `limit`, so it can
      // run past `limit` by less than one character. For example, 88 ASCII bytes with a limit of
      // 44 give lines of 44, 44 and one empty line.
      if (chunk.size() >= limit) {
        result.append(chunk).append("\r\n");
        chunk.clear();
      }
    }
    result.append(chunk).append("\r\n");  // the last chunk, even when empty
  }
  // Drops the CR LF added after the last line.
  if (result.size() >= 2) result.resize(result.size() - 2);
  return result;
}

GbText RowTextOfComment(std::string_view comment) {
  GbText text;
  text.reserve(comment.size());
  for (std::size_t at = 0; at < comment.size();) {
    const std::size_t length = CharLengthAt(comment, at);
    const char first = comment[at];
    // The walk goes by character, so only a character's first byte is tested for a line break.
    if (first == '\r' || first == '\n') {
      text.push_back(' ');
      at += comment.substr(at, 2) == "\r\n" ? 2 : 1;
      continue;
    }
    text.append(comment.substr(at, length));
    at += length;
  }
  return text;
}

GbText DisplayTextOfContent(std::string_view content) {
  return MakeDisplayText(CutToBytes(content, kDisplayTextSourceBytes), kDisplayTextLineBytes);
}

GbText DisplayTextOfEntry(int kind, std::string_view content) {
  // A password's content never reaches the display text, whatever it holds.
  return kind == kPasswordInput ? GbText(kPasswordMask) : DisplayTextOfContent(content);
}

}  // namespace quillo
