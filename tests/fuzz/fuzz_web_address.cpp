// Any text as an address for the shell: an address accepted is rebuilt into text that parses
// back to the same parts and rebuilds to itself, and holds no backslash, space, quote or
// control byte.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "core/text/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> rebuilt = quillo::SafeWebAddress(text);
  if (!rebuilt) return 0;
  for (const char c : *rebuilt) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7F && std::string_view("\\ \"'`").find(c) == std::string_view::npos);
  }
  const std::optional<quillo::WebAddress> parts = quillo::ParseWebAddress(*rebuilt);
  Check(parts.has_value());
  Check(quillo::RebuildWebAddress(*parts) == *rebuilt);
  Check(quillo::SafeWebAddress(*rebuilt) == rebuilt);
  return 0;
}
