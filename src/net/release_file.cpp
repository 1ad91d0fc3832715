#include "net/release_file.h"

#include <cstdint>

#include "net/http_headers.h"

namespace quillo {
namespace {

constexpr std::size_t kPeOffsetField = 0x3C;  // where the DOS header keeps the PE header offset
constexpr std::string_view kPeSignature{"PE\0\0", 4};

}  // namespace

BytesRequest ReleaseDownloadRequest(std::string_view url) {
  BytesRequest request;
  request.url = GbText(url);
  request.maxBodyBytes = kMaxReleaseBytes;
  request.deadlineSeconds = kReleaseDeadlineSeconds;
  return request;
}

bool IsWindowsExecutable(std::string_view bytes) {
  if (!bytes.starts_with("MZ") || bytes.size() < kPeOffsetField + 4) return false;
  std::uint32_t peOffset = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    peOffset |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[kPeOffsetField + i]))
                << (8 * i);
  }
  return peOffset <= bytes.size() - kPeSignature.size() &&
         bytes.substr(peOffset, kPeSignature.size()) == kPeSignature;
}

ReleaseCheck CheckReleaseDownload(const BytesResponse& download,
                                  const std::optional<Sha256Digest>& expectedSha256) {
  if (StatusCode(download.status) != 200 || !download.complete) return ReleaseCheck::kNotDownloaded;
  if (download.bytes.size() < kMinReleaseBytes || download.bytes.size() > kMaxReleaseBytes) {
    return ReleaseCheck::kImplausibleSize;
  }
  if (!IsWindowsExecutable(download.bytes)) return ReleaseCheck::kNotExecutable;
  if (expectedSha256 && Sha256Of(download.bytes) != *expectedSha256) {
    return ReleaseCheck::kDigestMismatch;
  }
  return ReleaseCheck::kAccepted;
}

}  // namespace quillo
