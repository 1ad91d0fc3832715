/*
 * Checks ParseVersion and CompareVersions. ParseVersion accepts one to six dot-separated decimal
 * parts of up to nine digits each, trims surrounding spaces and allows one trailing dot.
 * CompareVersions orders two parsed versions part by part as numbers.
 */
#include <gtest/gtest.h>

#include "net/version.h"

namespace quillo {
namespace {

// Leading zeros are dropped; an empty part, any letter or other non-digit character, or a
// full-width digit refuses the whole text.
TEST(VersionParse, AcceptsNumbersSeparatedByDots) {
  struct Case {
    std::string text;
    std::optional<std::vector<std::uint32_t>> parts;
  } cases[] = {
      {"19.9.13", std::vector<std::uint32_t>{19, 9, 13}},
      {"19.9.13.", std::vector<std::uint32_t>{19, 9, 13}},  // as the caption writes it
      {" 19.10.1 ", std::vector<std::uint32_t>{19, 10, 1}},
      {"7", std::vector<std::uint32_t>{7}},
      {"019.09", std::vector<std::uint32_t>{19, 9}},
      {"999999999.1", std::vector<std::uint32_t>{999999999, 1}},
      {"1.2.3.4.5.6", std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}},
      {"1.2.3.4.5.6.7", std::nullopt},
      {"1000000000.1", std::nullopt},  // ten digits
      {"", std::nullopt},
      {".", std::nullopt},
      {"19..13", std::nullopt},
      {".19", std::nullopt},
      {"19.9.13..", std::nullopt},
      {"19.9.13-beta", std::nullopt},
      {"v19", std::nullopt},
      {"..\\..\\x", std::nullopt},  // never a path
      {"19.9.１", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Version> version = ParseVersion(c.text);
    ASSERT_EQ(version.has_value(), c.parts.has_value()) << c.text;
    if (version) {
      EXPECT_EQ(version->parts, *c.parts) << c.text;
    }
  }
}

// A missing part counts as zero, so 19.9 equals 19.9.0. The first differing part decides, so
// 19.10.1 is greater than 19.9.13 because 10 > 9 in the second part.
TEST(VersionCompare, ComparesPartByPartAsNumbers) {
  struct Case {
    std::string a, b;
    std::strong_ordering expected;
  } cases[] = {
      {"19.10.1", "19.9.13", std::strong_ordering::greater},  // not 19101 < 19913
      {"19.9.14", "19.9.13", std::strong_ordering::greater},
      {"19.9.13", "19.9.13.", std::strong_ordering::equal},
      {"19.9", "19.9.0", std::strong_ordering::equal},
      {"19.9.0.1", "19.9", std::strong_ordering::greater},
      {"2", "10", std::strong_ordering::less},
      {"19.9.12", "19.9.13", std::strong_ordering::less},
      {"20", "19.99.99", std::strong_ordering::greater},
  };
  for (const auto& c : cases) {
    // Every case string is one that ParseVersion accepts, which these dereferences rely on.
    EXPECT_EQ(CompareVersions(*ParseVersion(c.a), *ParseVersion(c.b)), c.expected)
        << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace quillo
