// The "HTML Format" clipboard data for an animated GIF: a small document whose fragment is
// the <img> of the GIF file, so a program that takes HTML from the clipboard receives the
// file itself (and all its frames) rather than a still bitmap.
#pragma once

#include <string>

#include "core/text/text.h"

namespace quillo {

inline constexpr char kHtmlClipboardFormat[] = "HTML Format";

// A file URL of a Windows path, as UTF-8: "C:\临时\a b.gif" gives "file:///C:/临时/a%20b.gif".
// Characters beyond ASCII stay as they are (UTF-8); what HTML or a URL would misread is
// percent-escaped.
std::string FileUrl(const GbText& path);

// The document that shows the GIF at `gifPath`, as UTF-8, with its lines ending in CR LF. The
// <img> element alone lies between the fragment markers.
std::string GifHtmlDocument(const GbText& gifPath);

// The clipboard data: the description header (version, then the byte offsets of the
// document and of the fragment, counted in UTF-8 bytes from the start of the data) followed
// by the document and a NUL.
std::string GifHtmlClipboardData(const GbText& gifPath);

}  // namespace quillo
