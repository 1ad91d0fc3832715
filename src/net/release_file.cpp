/*
 * Fetches the release one hop at a time, judges the bytes and builds the zone mark written beside
 * the saved program. DownloadRelease turns off the transport's own redirects through
 * ReleaseDownloadRequest so that it can test each address itself. CheckReleaseDownload then reads
 * the ReleaseDownload it leaves in a fixed order: the insecure flag, then status, size, executable
 * header and finally the digest.
 */
#include "net/release_file.h"

#include <cstdint>

#include "net/http_client.h"
#include "net/http_headers.h"
#include "net/percent_coding.h"
#include "net/url.h"

namespace quillo {
namespace {

constexpr std::size_t kPeOffsetField = 0x3C;  // where the DOS header keeps the PE header offset
constexpr std::string_view kPeSignature{"PE\0\0", 4};

// 300 and 304 are not followed: such a response ends the download and then fails the status check.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

BytesRequest ReleaseDownloadRequest(std::string_view url) {
  BytesRequest request;
  request.url = GbText(url);
  request.maxBodyBytes = kMaxReleaseBytes;
  request.deadlineSeconds = kReleaseDeadlineSeconds;
  request.noRedirect = true;
  return request;
}

ReleaseDownload DownloadRelease(Network& network, std::string_view url) {
  ReleaseDownload download{.url = GbText(url)};
  for (int hop = 0;; ++hop) {
    if (!IsSecureOrLoopback(download.url)) {
      download.insecureHop = true;
      return download;
    }
    download.response = HttpBytesRequest(network, ReleaseDownloadRequest(download.url));
    const GbText location = RedirectLocation(download.response.headers);
    // When hop reaches kMaxRedirects, the redirect response itself is returned, so a chain that is
    // too long ends as kNotDownloaded.
    if (!IsRedirect(StatusCode(download.response.status)) || location.empty() ||
        hop == kMaxRedirects) {
      return download;
    }
    // A relative Location is read against the address just asked.
    download.url = ResolveUrl(download.url, location);
  }
}

bool IsWindowsExecutable(std::string_view bytes) {
  if (!bytes.starts_with("MZ") || bytes.size() < kPeOffsetField + 4) return false;
  std::uint32_t peOffset = 0;
  // The offset at 0x3C is a little-endian 32-bit value: bytes 80 00 00 00 put the "PE\0\0"
  // signature at byte 128.
  for (std::size_t i = 0; i < 4; ++i) {
    peOffset |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[kPeOffsetField + i]))
                << (8 * i);
  }
  return peOffset <= bytes.size() - kPeSignature.size() &&
         bytes.substr(peOffset, kPeSignature.size()) == kPeSignature;
}

ReleaseCheck CheckReleaseDownload(const ReleaseDownload& release,
                                  const Sha256Digest& expectedSha256) {
  if (release.insecureHop) return ReleaseCheck::kInsecureHop;
  const BytesResponse& download = release.response;
  if (StatusCode(download.status) != 200 || !download.complete) return ReleaseCheck::kNotDownloaded;
  if (download.bytes.size() < kMinReleaseBytes || download.bytes.size() > kMaxReleaseBytes) {
    return ReleaseCheck::kImplausibleSize;
  }
  if (!IsWindowsExecutable(download.bytes)) return ReleaseCheck::kNotExecutable;
  if (Sha256Of(download.bytes) != expectedSha256) return ReleaseCheck::kDigestMismatch;
  return ReleaseCheck::kAccepted;
}

std::string InternetZoneMark(std::string_view url) {
  return "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=" + EscapeUrlForWire(url) + "\r\n";
}

}  // namespace quillo
