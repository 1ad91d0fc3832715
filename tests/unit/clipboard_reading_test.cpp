// Reading the user's clipboard: what a backend lists comes back in the program's own words.
#include <gtest/gtest.h>

#include "core/backends/clipboard_reading.h"

namespace quillo {
namespace {

// Three kinds of listed format: a standard one is kept by its meaning, one with a name (0xC005,
// "HTML Format") by that name, and one with neither (16) by its numeric id.
TEST(ClipboardReadingTest, StandardFormatsByMeaningRegisteredOnesByNameOthersById) {
  struct Case {
    const char* what;
    ListedFormat listed;
    ClipboardFormat read;
  };
  const Case cases[] = {
      {"standard", {13, "", StandardFormat::kUnicodeText},
       {.standard = StandardFormat::kUnicodeText, .bytes = "data"}},
      {"registered", {0xC005, "HTML Format"}, {.name = "HTML Format", .bytes = "data"}},
      {"other", {16, ""}, {.id = 16, .bytes = "data"}},
  };
  for (const Case& c : cases) {
    // Records which id the read callback was handed, to show the backend is always asked by its
    // own listed id, whatever form the result takes.
    std::uint32_t askedFor = 0;
    const ClipboardContent content = ReadClipboardWithinBudget(
        {c.listed}, 51,
        [&](std::uint32_t id) {
          askedFor = id;
          return std::optional<std::string>("data");
        },
        [] { return std::uint64_t{0}; });
    EXPECT_EQ(content, ClipboardContent{c.read}) << c.what;
    EXPECT_EQ(askedFor, c.listed.id) << c.what << ": read by the backend's own id";
  }
}

}  // namespace
}  // namespace quillo
