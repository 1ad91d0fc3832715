// Cookies from any header block and any sent text: reading Set-Cookie lines and merging never
// crash, and the merged text is always well formed: items without spaces or ";" joined by
// "; ", none empty, none deleted, none repeated, every surviving received item kept.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "net/cookies.h"

namespace {

using quillo::GbText;

std::vector<std::string> Items(const GbText& joined) {
  std::vector<std::string> items;
  if (joined.empty()) return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = joined.find("; ", start);
    items.push_back(joined.substr(start, end - start));
    if (end == GbText::npos) break;
    start = end + 2;
  }
  return items;
}

bool IsGbText(const std::string& bytes) {
  return quillo::FromUtf16(quillo::ToUtf16(bytes)) == bytes;
}

void CheckWellFormed(const GbText& merged) {
  std::set<std::string> seen;
  for (const std::string& item : Items(merged)) {
    Check(!item.empty());
    Check(item.find_first_of(" ;") == std::string::npos);
    Check(!item.ends_with("=deleted"));
    Check(seen.insert(item).second);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string sent = input.ConsumeRandomLengthString(256);
  const std::string headers = input.ConsumeRemainingBytesAsString();

  const GbText received = quillo::CookiesFromHeaders(headers);
  for (const std::string& item : Items(received)) {
    // A name, "=", and no attribute.
    Check(item.find('=') != std::string::npos && item.find('=') > 0);
    Check(item.find_first_of(";\r\n") == std::string::npos);
  }

  const GbText merged = quillo::MergeCookies(sent, received);
  CheckWellFormed(merged);
  // Merging a merged text with nothing changes nothing. (Not so for bytes that are no GB18030
  // character: a lead byte whose neighbour was a removed space pairs with the next byte.)
  if (IsGbText(sent) && IsGbText(headers)) Check(quillo::MergeCookies("", merged) == merged);
  // Every received cookie that is not deleted survives, spaces removed.
  const std::vector<std::string> mergedItems = Items(merged);
  const std::set<std::string> mergedSet(mergedItems.begin(), mergedItems.end());
  for (const std::string& item : Items(quillo::MergeCookies("", received))) {
    Check(mergedSet.contains(item));
  }
  CheckWellFormed(quillo::MergeCookies(headers, sent));
  return 0;
}
