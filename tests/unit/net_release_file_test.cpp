/*
 * Tests the checks a downloaded release must pass before it is written, the request that fetches
 * it, and the zone mark written beside it. CheckReleaseDownload takes the download and an expected
 * digest and returns a ReleaseCheck; the helpers build executables and responses byte by byte so
 * each check can be reached alone.
 */
#include <gtest/gtest.h>

#include "net/release_file.h"

namespace quillo {
namespace {

// "MZ", the PE header offset at 0x3C, "PE\0\0" there, padded to `size` bytes.
std::string Executable(std::size_t size, std::uint32_t peOffset = 0x80) {
  // At least 0x40 bytes so the four-byte offset field at 0x3C fits, even when the result is cut
  // smaller later.
  std::string bytes(std::max<std::size_t>(size, 0x40), '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // Stores the offset low byte first.
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(peOffset >> (8 * i));
  // The signature is written only where it fits, so an offset may point past the end.
  if (std::size_t{peOffset} + 4 <= bytes.size()) {
    bytes.replace(peOffset, 4, std::string("PE\0\0", 4));
  }
  // Cutting to size may remove the signature or the offset field as well.
  bytes.resize(size);
  return bytes;
}

// A response with "200 OK" and a complete read unless told otherwise.
ReleaseDownload Download(std::string bytes, std::string status = "200 OK", bool complete = true) {
  return ReleaseDownload{.response = BytesResponse{
      .bytes = std::move(bytes), .status = std::move(status), .complete = complete}};
}

// Each case passes the digest of its own bytes, so only the other checks decide. A 302, 404 or
// empty status, or a cut-off read, is not downloaded whatever the bytes; an empty 200 body fails
// on size. kMinReleaseBytes passes; one byte fewer, or one more than kMaxReleaseBytes, fails. Then
// "MZ" and "PE\0\0" at the stored offset are needed; offset 7998 in 8000 bytes leaves no room for
// them.
TEST(NetReleaseFile, OnlyACompleteExecutableOfPlausibleSizeIsWritten) {
  const std::string exe = Executable(64 * 1024);
  std::string withoutSignature = exe;
  withoutSignature[0x80] = 'N';
  ReleaseDownload insecure = Download(exe);
  insecure.insecureHop = true;
  struct Case {
    std::string what;
    ReleaseDownload download;
    ReleaseCheck expected;
  } cases[] = {
      {"an executable", Download(exe), ReleaseCheck::kAccepted},
      {"the smallest", Download(Executable(kMinReleaseBytes)), ReleaseCheck::kAccepted},
      {"an error page", Download("<html>404</html>", "404 Not Found"),
       ReleaseCheck::kNotDownloaded},
      {"an executable behind 404", Download(exe, "404 Not Found"), ReleaseCheck::kNotDownloaded},
      {"a redirect not followed", Download("", "302 Found"), ReleaseCheck::kNotDownloaded},
      {"a failed request", Download("", ""), ReleaseCheck::kNotDownloaded},
      {"a cut-off download", Download(exe, "200 OK", false), ReleaseCheck::kNotDownloaded},
      {"an empty body", Download(""), ReleaseCheck::kImplausibleSize},
      {"too small", Download(Executable(kMinReleaseBytes - 1)), ReleaseCheck::kImplausibleSize},
      {"too large", Download(Executable(kMaxReleaseBytes + 1)), ReleaseCheck::kImplausibleSize},
      {"an HTML page", Download("<html>" + std::string(8000, 'x')), ReleaseCheck::kNotExecutable},
      {"MZ alone", Download("MZ" + std::string(8000, 'x')), ReleaseCheck::kNotExecutable},
      {"no PE signature", Download(withoutSignature), ReleaseCheck::kNotExecutable},
      {"PE beyond the end", Download(Executable(8000, 7998)), ReleaseCheck::kNotExecutable},
      {"PE offset huge", Download(Executable(8000, 0xFFFFFFFF)), ReleaseCheck::kNotExecutable},
      {"a hop off https", insecure, ReleaseCheck::kInsecureHop},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckReleaseDownload(c.download, Sha256Of(c.download.response.bytes)), c.expected)
        << c.what;
  }
}

// Changing only the last byte of a file that otherwise passes fails the digest.
TEST(NetReleaseFile, ADigestInTheNoticeMustMatch) {
  const std::string exe = Executable(8192);
  EXPECT_EQ(CheckReleaseDownload(Download(exe), Sha256Of(exe)), ReleaseCheck::kAccepted);
  std::string changed = exe;
  changed.back() = 1;
  EXPECT_EQ(CheckReleaseDownload(Download(changed), Sha256Of(exe)), ReleaseCheck::kDigestMismatch);
}

// A GET that does not follow redirects and reads up to kMaxReleaseBytes.
TEST(NetReleaseFile, TheDownloadIsReadUpToTheReleaseBound) {
  const BytesRequest request = ReleaseDownloadRequest("http://h/Quillo.exe");
  EXPECT_EQ(request.url, "http://h/Quillo.exe");
  EXPECT_EQ(request.method, 0);
  EXPECT_TRUE(request.noRedirect);  // each hop is checked before it is asked
  EXPECT_EQ(request.maxBodyBytes, kMaxReleaseBytes);
  // A download of megabytes is given longer than a page.
  EXPECT_GT(PrepareBytesRequest(request)->deadlineMs,
            PrepareBytesRequest({.url = "http://h/"})->deadlineMs);
}

// The address is percent-escaped, so a line break in it cannot add a line, such as a second
// ZoneId, to the mark.
TEST(NetReleaseFile, TheZoneMarkKeepsTheAddressOnItsLine) {
  EXPECT_EQ(InternetZoneMark("https://h/Quillo.exe"),
            "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://h/Quillo.exe\r\n");
  EXPECT_EQ(InternetZoneMark("https://h/a\r\nZoneId=0 中"),
            "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://h/a%0D%0AZoneId=0%20%E4%B8%AD\r\n");
}

}  // namespace
}  // namespace quillo
