// Percent escapes on any text: decoding never crashes or grows the text (without UTF-8);
// encoding as UTF-8 writes only unreserved characters and escapes and decodes back to the same
// characters; a URL escaped for the wire holds only printable ASCII without spaces.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "net/percent_coding.h"

namespace {

using quillo::GbText;

bool IsUnreservedOrEscape(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~%").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  Check(quillo::PercentDecode(text, false).size() <= text.size());
  quillo::PercentDecode(text, true);

  const std::string encoded = quillo::PercentEncodeUtf8(text);
  for (const char c : encoded) Check(IsUnreservedOrEscape(c));
  // Bytes that are no GB18030 character travel as U+FFFD, so compare the characters.
  const GbText characters = quillo::Utf8ToGb(quillo::GbToUtf8(text));
  Check(quillo::PercentDecode(encoded, true) == characters);

  for (const char c : quillo::EscapeUrlForWire(text)) Check(c > 0x20 && c < 0x7F);
  return 0;
}
