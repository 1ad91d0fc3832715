// Any reply text filled with long values or none: the filled reply stays within its bytes (or
// the written text's own length, when that is longer), and text without braces passes through.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "phrases/placeholders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says which placeholders have a value; every value is longer than a reply.
  const std::uint8_t known = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string value(quillo::kFilledReplyBytes + 3, '\xB0');
  const quillo::GbText filled = quillo::FillPlaceholders(text, [&](quillo::Placeholder placeholder) {
    const bool has = (known >> static_cast<int>(placeholder)) & 1;
    return has ? std::optional<std::string>(value) : std::nullopt;
  });
  Check(filled.size() <= std::max(quillo::kFilledReplyBytes, text.size()));
  if (text.find_first_of("{}") == std::string_view::npos) Check(filled == text);
  return 0;
}
