/*
 * Builds the clipboard payload for an animated GIF in three steps: the file path becomes a file
 * URL, the URL goes into a small HTML document, and a header of byte offsets is put before it. The
 * offsets have a fixed width, so the header is measured once with zeros and then written again
 * with the real values.
 */
#include "emoticons/html_clipboard.h"

#include <cstdio>

namespace quillo {
namespace {

constexpr char kStartFragment[] = "<!--StartFragment-->";
constexpr char kEndFragment[] = "<!--EndFragment-->";

// Ten digits, so the header's length does not depend on the offsets it states.
std::string Offset(std::size_t value) {
  char digits[16];
  // Zero-padded to ten digits: 105 gives "0000000105".
  std::snprintf(digits, sizeof digits, "%010zu", value);
  return digits;
}

}  // namespace

std::string FileUrl(const GbText& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file:///";
  // Works on UTF-8 bytes, so only bytes below 0x80 can match an escape; higher bytes pass through.
  for (unsigned char c : GbToUtf8(path)) {
    if (c == '\\') {
      url += '/';
    } else if (c < 0x21 || c == 0x7F || c == '%' || c == '#' || c == '?' || c == '"' ||
               c == '<' || c == '>' || c == '&' || c == '\'') {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    } else {
      url += static_cast<char>(c);
    }
  }
  return url;
}

std::string GifHtmlDocument(const GbText& gifPath) {
  // Every line ends with CR LF; the markers sit on the <img> line, around the element.
  return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Copy Gif Image</title>\r\n</head>\r\n\r\n"
         "<body>\r\n" + std::string(kStartFragment) + "<img src=\"" + FileUrl(gifPath) +
         "\"  alt=\"\" id=\"img\" />" + kEndFragment + "\r\n</body>\r\n\r\n</html>\r\n";
}

std::string GifHtmlClipboardData(const GbText& gifPath) {
  const std::string document = GifHtmlDocument(gifPath);
  const auto header = [](std::size_t startHtml, std::size_t endHtml, std::size_t startFragment,
                         std::size_t endFragment) {
    return "Version:0.9\r\nStartHTML:" + Offset(startHtml) + "\r\nEndHTML:" + Offset(endHtml) +
           "\r\nStartFragment:" + Offset(startFragment) + "\r\nEndFragment:" + Offset(endFragment) +
           "\r\n";
  };
  // The header is 105 bytes long, so StartHTML is 105 and every document offset is shifted by it.
  const std::size_t start = header(0, 0, 0, 0).size();
  // The fragment starts just past the start marker; sizeof counts the marker's NUL, hence the - 1.
  // EndHTML stops before the trailing NUL.
  const std::size_t fragment = start + document.find(kStartFragment) + sizeof kStartFragment - 1;
  const std::size_t fragmentEnd = start + document.find(kEndFragment);
  return header(start, start + document.size(), fragment, fragmentEnd) + document + '\0';
}

}  // namespace quillo
