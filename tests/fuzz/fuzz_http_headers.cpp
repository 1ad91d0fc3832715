// Header blocks from the network and from callers: reading a response block never crashes and
// yields single-line values; a request block built from any extra lines holds every default it
// must, one line each, with no blank line that would end the headers early.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "net/bytes_request.h"
#include "net/http_headers.h"
#include "net/text_request.h"
#include "net/url.h"

namespace {

using quillo::GbText;

bool SingleLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

// No blank line that would end the headers early, and no line end but CR LF.
void CheckRequestBlock(const GbText& block) {
  Check(block.find("\r\n\r\n") == GbText::npos && !block.starts_with("\r\n"));
  for (std::size_t pos = 0; pos < block.size(); ++pos) {
    if (block[pos] == '\r') Check(pos + 1 < block.size() && block[pos + 1] == '\n');
    if (block[pos] == '\n') Check(pos > 0 && block[pos - 1] == '\r');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string extra = input.ConsumeRandomLengthString(512);
  const std::string cookies = input.ConsumeRandomLengthString(128);
  const std::string url = input.ConsumeRandomLengthString(128);
  const int method = input.ConsumeIntegralInRange(-1, 8);
  const std::string block = input.ConsumeRemainingBytesAsString();

  // A response block.
  Check(SingleLine(quillo::ResponseStatus(block)));
  Check(SingleLine(quillo::RedirectLocation(block)));
  if (const auto type = quillo::FindHeader(block, "Content-Type")) Check(SingleLine(*type));
  for (const GbText& line : quillo::HeaderLines(block)) {
    Check(!line.empty() && SingleLine(line));
    Check(SingleLine(quillo::HeaderName(line)) && SingleLine(quillo::HeaderValue(line)));
  }

  // A text request's block: every line ends in CR LF, the defaults are there.
  const GbText textBlock =
      quillo::TextRequestHeaders(extra, method, SingleLine(cookies) ? cookies : "");
  Check(textBlock.ends_with("\r\n"));
  CheckRequestBlock(textBlock);
  const std::vector<GbText> textLines = quillo::HeaderLines(textBlock);
  for (const char* name :
       {"User-Agent", "Accept", "Accept-Encoding", "Accept-Language", "Cache-Control"}) {
    Check(quillo::HasHeader(textLines, name));
  }
  if (quillo::MethodVerb(method) == "POST") Check(quillo::HasHeader(textLines, "Content-Type"));
  if (!cookies.empty() && SingleLine(cookies)) Check(quillo::HasHeader(textLines, "Cookie"));

  // A bytes request's block: no line end after the last line.
  const GbText bytesBlock = quillo::BytesRequestHeaders(extra, url, method, "");
  Check(!bytesBlock.ends_with("\r\n"));
  CheckRequestBlock(bytesBlock);
  const std::vector<GbText> bytesLines = quillo::HeaderLines(bytesBlock);
  for (const char* name : {"Accept", "Accept-Language"}) Check(quillo::HasHeader(bytesLines, name));
  Check(SingleLine(quillo::BytesRequestUserAgent(extra)));

  // Preparing a request never fails for any reason but the URL.
  const bool urlSplits = quillo::SplitUrl(url).has_value();
  Check(quillo::PrepareTextRequest({.url = url, .method = method, .extraHeaders = extra})
            .has_value() == urlSplits);
  return 0;
}
