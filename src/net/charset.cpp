/*
 * Finds the charset a response declares and decodes its body into GB text. DecodeResponseText
 * checks for a UTF-8 byte order mark first, then asks DeclaredCharset, which prefers the
 * Content-Type header over a meta tag near the start of the body. CodePageOfCharset maps the name
 * through the kCharsets table. UTF-8 and UTF-16 are decoded here, and other code pages go to the
 * caller's decoder. Every result is cut at its first zero byte.
 */
#include "net/charset.h"

#include <algorithm>

#include "net/http_headers.h"

namespace quillo {
namespace {

// Only this many bytes from the start of the body are searched for a meta tag.
constexpr std::size_t kMetaWindowBytes = 1024;
constexpr std::string_view kMetaTag = "<meta";
constexpr std::string_view kCharsetKey = "charset=";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct CharsetCodePage {
  std::string_view name;
  int codePage;
};

// Names as pages and servers write them (the common labels of each charset).
constexpr CharsetCodePage kCharsets[] = {
    {"utf-8", kCodePageUtf8},
    {"utf8", kCodePageUtf8},
    {"unicode-1-1-utf-8", kCodePageUtf8},
    {"gbk", kCodePageGb18030},
    {"gb2312", kCodePageGb18030},
    {"gb18030", kCodePageGb18030},
    {"x-gbk", kCodePageGb18030},
    {"cp936", kCodePageGb18030},
    {"windows-936", kCodePageGb18030},
    {"euc-cn", kCodePageGb18030},
    {"csgb2312", kCodePageGb18030},
    {"gb_2312-80", kCodePageGb18030},
    {"chinese", kCodePageGb18030},
    {"utf-16", kCodePageUtf16Le},
    {"utf-16le", kCodePageUtf16Le},
    {"utf-16be", kCodePageUtf16Be},
    {"big5", 950},
    {"big5-hkscs", 950},
    {"cn-big5", 950},
    {"x-x-big5", 950},
    {"shift_jis", 932},
    {"shift-jis", 932},
    {"sjis", 932},
    {"x-sjis", 932},
    {"windows-31j", 932},
    {"ms_kanji", 932},
    {"euc-jp", 20932},
    {"x-euc-jp", 20932},
    {"iso-2022-jp", 50220},
    {"euc-kr", 949},
    {"ks_c_5601-1987", 949},
    {"windows-949", 949},
    // Pages labelled Latin-1 or ASCII are read as windows-1252, as browsers do.
    {"iso-8859-1", 1252},
    {"latin1", 1252},
    {"us-ascii", 1252},
    {"ascii", 1252},
    {"windows-1250", 1250},
    {"windows-1251", 1251},
    {"windows-1252", 1252},
    {"windows-1253", 1253},
    {"windows-1254", 1254},
    {"windows-1255", 1255},
    {"windows-1256", 1256},
    {"windows-1257", 1257},
    {"windows-1258", 1258},
    {"windows-874", 874},
    {"tis-620", 874},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-9", 1254},
    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},
    {"koi8-r", 20866},
    {"koi8-u", 21866},
    {"ibm866", 866},
    {"cp866", 866},
    {"macintosh", 10000},
};

// ASCII only, so bytes of double-byte characters never count as name characters.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The run of letters, digits, "_" and "-" at 0-based `pos`.
std::string_view NameRunAt(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && (IsWordChar(text[end]) || text[end] == '-')) ++end;
  return text.substr(pos, end - pos);
}

// 0-based end of the line holding 0-based `pos`.
std::size_t LineEndFrom(std::string_view text, std::size_t pos) {
  std::size_t end = text.size();
  for (const char lineBreak : {'\r', '\n'}) {
    // The search starts at 1-based pos + 1, which is 0-based pos. found - 1 is the break's 0-based
    // index, and the earlier of CR and LF wins.
    if (const std::size_t found = FindAsciiChar(text, lineBreak, pos + 1)) {
      end = std::min(end, found - 1);
    }
  }
  return end;
}

// The name after "charset=" of the first meta tag that has one on its own line: at least one
// character lies between "<meta" and "charset=", and one character that is not a name
// character (a quote, say) may stand before the name.
GbText MetaCharset(std::string_view body) {
  // The window stops at the first zero byte before CutToBytes bounds it.
  const GbText window = CutToBytes(body.substr(0, body.find('\0')), kMetaWindowBytes);
  for (std::size_t meta = FindText(window, kMetaTag, 1, true); meta != 0;
       meta = FindText(window, kMetaTag, meta + 1, true)) {
    // The 0-based index just after "<meta".
    const std::size_t afterMeta = meta - 1 + kMetaTag.size();
    const std::size_t lineEnd = LineEndFrom(window, afterMeta);
    // 1-based afterMeta + 2: one character after the tag name at least.
    for (std::size_t found = FindText(window, kCharsetKey, afterMeta + 2, true);
         found != 0 && found - 1 < lineEnd;
         found = FindText(window, kCharsetKey, found + 1, true)) {
      const std::size_t value = found - 1 + kCharsetKey.size();
      const std::size_t skipped = CharLengthAt(window, value);
      // A single non-name character such as a quote is skipped: in `<meta charset="utf-8">` value
      // points at the quote and the name read is "utf-8". When nothing follows that character, the
      // run at value itself is tried, and a further "charset=" on the line is searched if that is
      // empty too.
      if (skipped != 0 && !(skipped == 1 && IsWordChar(window[value]))) {
        const std::string_view name = NameRunAt(window, value + skipped);
        if (!name.empty()) return GbText(name);
      }
      const std::string_view name = NameRunAt(window, value);
      if (!name.empty()) return GbText(name);
    }
  }
  return {};
}

GbText ContentTypeCharset(std::string_view headerBlock) {
  const std::optional<GbText> contentType = FindHeader(headerBlock, "Content-Type");
  if (!contentType) return {};
  // For `text/html; charset="GBK"` found points at "charset=", and the value after it is `"GBK"`.
  const std::size_t found = FindText(*contentType, kCharsetKey, 1, true);
  if (found == 0) return {};
  std::string_view value = std::string_view(*contentType).substr(found - 1 + kCharsetKey.size());
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.remove_prefix(1);
  // The name ends at a quote, semicolon, space or tab, giving "GBK" in that example.
  return GbText(value.substr(0, value.find_first_of("\"'; \t")));
}

GbText Utf16ToText(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Bytes are paired two at a time; an odd final byte is dropped.
  for (std::size_t pos = 0; pos + 1 < bytes.size(); pos += 2) {
    const auto first = static_cast<unsigned char>(bytes[pos]);
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  // A leading U+FEFF, the byte order mark in either byte order, is not kept in the text.
  if (!units.empty() && units.front() == u'\uFEFF') units.erase(0, 1);
  return FromUtf16(units);
}

GbText UpToZeroByte(GbText text) {
  if (const std::size_t zero = text.find('\0'); zero != GbText::npos) text.resize(zero);
  return text;
}

}  // namespace

GbText DeclaredCharset(std::string_view headerBlock, std::string_view body) {
  GbText name = ContentTypeCharset(headerBlock);
  // A charset in the header wins; the body's meta tag is read only when the header names none.
  return name.empty() ? MetaCharset(body) : name;
}

std::optional<int> CodePageOfCharset(std::string_view name) {
  name = TrimBlanks(name);
  if (name.empty()) return std::nullopt;
  for (const CharsetCodePage& charset : kCharsets) {
    // The name is trimmed and compared case-insensitively; the first match in table order is used,
    // and an unknown name gives nothing.
    if (EqualsIgnoringAsciiCase(charset.name, name)) return charset.codePage;
  }
  return std::nullopt;
}

GbText DecodeResponseText(std::string_view headerBlock, std::string_view body,
                          const CodePageDecoder& decodeCodePage) {
  // A UTF-8 byte order mark overrides any declared charset.
  if (body.starts_with(kUtf8ByteOrderMark)) {
    return UpToZeroByte(Utf8ToGb(body.substr(kUtf8ByteOrderMark.size())));
  }
  const std::optional<int> codePage = CodePageOfCharset(DeclaredCharset(headerBlock, body));
  if (codePage == kCodePageUtf8) return UpToZeroByte(Utf8ToGb(body));
  if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
    return UpToZeroByte(Utf16ToText(body, codePage == kCodePageUtf16Be));
  }
  // GB18030 is not passed to the decoder. That case, an unknown or missing charset, and a failed
  // decoding all return the body's bytes unchanged.
  if (codePage && codePage != kCodePageGb18030 && decodeCodePage) {
    if (std::optional<GbText> decoded = decodeCodePage(*codePage, body)) {
      return UpToZeroByte(std::move(*decoded));
    }
  }
  return UpToZeroByte(GbText(body));
}

}  // namespace quillo
