// The settings file on arbitrary content: reads never fail, and a write re-reads as written,
// leaves every other setting as it was, and changes no line but its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "core/storage/settings_file.h"

namespace {

using quillo::GbText;

// Names to read: some fixed ones and a few lifted roughly from the content's own lines.
std::vector<std::pair<std::string, std::string>> Probes(const std::string& content) {
  std::vector<std::pair<std::string, std::string>> probes = {
      {"\xBD\xE7\xC3\xE6\xC9\xE8\xD6\xC3", "\xD6\xF7\xCC\xE2\xC9\xAB"},  // 界面设置 / 主题色
      {"a", "k"}, {"A", "K"}, {"s", "\xBA\x43"}, {"s", "\xBA\x63"}, {"\x81\x5D", "k"},
  };
  std::string section;
  std::size_t start = 0;
  while (start < content.size() && probes.size() < 16) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    if (!line.empty() && line[0] == '[') {
      section = line.substr(1, line.rfind(']') == std::string::npos ? 0 : line.rfind(']') - 1);
    } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
      probes.emplace_back(section, line.substr(0, equals));
    }
    start = end + 1;
  }
  return probes;
}

bool SameSetting(const std::pair<std::string, std::string>& probe, std::string_view section,
                 std::string_view key) {
  using quillo::TrimBlanks;
  return quillo::EqualsIgnoringAsciiCase(TrimBlanks(probe.first), TrimBlanks(section)) &&
         quillo::EqualsIgnoringAsciiCase(TrimBlanks(probe.second), TrimBlanks(key));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  const std::string value = input.ConsumeRandomLengthString(256);
  const std::string content = input.ConsumeRemainingBytesAsString();

  const auto probes = Probes(content);
  std::vector<GbText> before;
  for (const auto& [s, k] : probes) before.push_back(quillo::ReadSettingFrom(content, s, k, "\x01"));

  const std::optional<GbText> written = quillo::WriteSettingTo(content, section, key, value);
  if (!written) return 0;

  const std::string_view stored = std::string_view(value).substr(0, value.find_first_of("\r\n"));
  const GbText expected = quillo::CutToBytes(quillo::TrimBlanks(stored), quillo::kMaxSettingBytes);
  Check(quillo::ReadSettingFrom(*written, section, key, "\x01") == expected);
  for (std::size_t i = 0; i < probes.size(); ++i) {
    if (SameSetting(probes[i], section, key)) continue;
    Check(quillo::ReadSettingFrom(*written, probes[i].first, probes[i].second, "\x01") == before[i]);
  }

  // Only one line of the old content may differ: what lies between the common prefix and the
  // common suffix holds no line break.
  std::size_t prefix = 0;
  while (prefix < content.size() && prefix < written->size() && content[prefix] == (*written)[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < content.size() - prefix && suffix < written->size() - prefix &&
         content[content.size() - 1 - suffix] == (*written)[written->size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view removed =
      std::string_view(content).substr(prefix, content.size() - prefix - suffix);
  Check(removed.find_first_of("\r\n") == std::string_view::npos);

  // Writing the same value again changes nothing.
  Check(quillo::WriteSettingTo(*written, section, key, value) == written);
  return 0;
}
