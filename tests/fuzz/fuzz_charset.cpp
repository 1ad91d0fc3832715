// The charset step on any header block and body: finding the declared charset and decoding
// never crash; the text never holds a zero byte; a body that declares nothing and has no
// byte-order mark passes unchanged; the platform decoder is asked only for code pages that are
// not read here.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "net/charset.h"
#include "net/http_headers.h"

namespace {

using quillo::GbText;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string headers = input.ConsumeRandomLengthString(256);
  const bool decoderKnowsIt = input.ConsumeBool();
  const std::string body = input.ConsumeRemainingBytesAsString();

  const GbText declared = quillo::DeclaredCharset(headers, body);
  if (declared.empty() || !quillo::FindHeader(headers, "Content-Type")) {
    // From a meta tag: only name characters.
    for (const char c : declared) Check(IsNameCharacter(c));
  }
  const std::optional<int> codePage = quillo::CodePageOfCharset(declared);

  bool asked = false;
  const quillo::CodePageDecoder decoder = [&](int page,
                                              std::string_view bytes) -> std::optional<GbText> {
    Check(page != quillo::kCodePageUtf8 && page != quillo::kCodePageGb18030);
    Check(bytes == body);
    asked = true;
    if (!decoderKnowsIt) return std::nullopt;
    return GbText(bytes.substr(0, bytes.size() / 2));
  };
  const GbText text = quillo::DecodeResponseText(headers, body, decoder);
  Check(text.find('\0') == GbText::npos);
  if (!codePage && !body.starts_with("\xEF\xBB\xBF")) {
    Check(!asked);
    Check(text == body.substr(0, body.find('\0')));
  }
  return 0;
}
