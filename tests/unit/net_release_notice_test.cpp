/*
 * Tests reading the release notice: the text between "0【" and "】0" holds a version, a folder name
 * and a third field that may carry a SHA-256 digest.
 */
#include <gtest/gtest.h>

#include "net/release_notice.h"

namespace quillo {
namespace {

const std::string kDigestHex = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Version and folder name are trimmed and a trailing dot on the version dropped; ReleaseFolderName
// joins a fixed prefix, "V" and the version text. The digest may stand among other words of the
// third field.
TEST(NetReleaseNotice, ReadsVersionFolderAndOptionalDigest) {
  const auto notice = ParseReleaseNotice("<p>news 0【19.9.14|Quillo发布|see the board】0</p>");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->version.parts, (std::vector<std::uint32_t>{19, 9, 14}));
  EXPECT_EQ(notice->versionText, "19.9.14");
  EXPECT_EQ(notice->folderName, "Quillo发布");
  EXPECT_FALSE(notice->sha256);
  EXPECT_EQ(ReleaseFolderName(*notice), "QuilloV19.9.14");

  const auto trimmed = ParseReleaseNotice("0【 19.10.1. | X |sha256:" + kDigestHex + "; more|4】0");
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(ReleaseFolderName(*trimmed), "QuilloV19.10.1");
  EXPECT_EQ(trimmed->folderName, "X");
  ASSERT_TRUE(trimmed->sha256);
  EXPECT_EQ(*trimmed->sha256, Sha256Of("test"));  // the digest of "test", written in hex
}

// Each page lacks something: a marker, the markers' order, a third field, a version, a non-blank
// folder name, or a version of digits and dots alone.
TEST(NetReleaseNotice, NoUsableNoticeIsNoNews) {
  for (const std::string page : {
           "",
           "no notice here",
           "0【19.9.14|X】0",
           "0【19.9.14|X|Y",
           "19.9.14|X|Y】0",
           "】0 0【19.9.14|X|Y",
           "0【|X|Y】0",
           "0【19.9.14| |Y】0",
           "0【19.x|X|Y】0",
           "0【..\\..\\evil|X|Y】0",
       }) {
    EXPECT_FALSE(ParseReleaseNotice(page)) << page;
  }
}

// The digest is a run of exactly 64 hex digits in either case, bounded by non-hex characters or
// the field's ends; the trail byte of a double-byte character cannot start the run.
TEST(NetReleaseNotice, ADigestIsExactly64HexDigitsStandingAlone) {
  const std::pair<std::string, bool> cases[] = {
      {kDigestHex, true},
      {"SHA256 " + std::string(kDigestHex.size(), 'A'), true},
      {kDigestHex + "0", false},               // 65 digits
      {kDigestHex.substr(1), false},           // 63 digits
      {"g" + kDigestHex, true},                // "g" is no hexadecimal digit
      {"\x81" + std::string(64, 'a'), false},  // the first "a" is the trail of a character
      {"", false},
  };
  for (const auto& [third, hasDigest] : cases) {
    const auto notice = ParseReleaseNotice("0【19.9.14|X|" + third + "】0");
    ASSERT_TRUE(notice) << third;
    EXPECT_EQ(notice->sha256.has_value(), hasDigest) << third;
  }
}

}  // namespace
}  // namespace quillo
