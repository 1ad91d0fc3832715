// Whether a downloaded release may be written as Quillo.exe: only a complete HTTP 200 download
// of a Windows executable of plausible size, matching the notice's SHA-256 when it has one.
// An error page, an empty body or a cut-off download is never written.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/storage/sha256.h"
#include "net/bytes_request.h"

namespace quillo {

constexpr std::size_t kMinReleaseBytes = 4 * 1024;
constexpr std::size_t kMaxReleaseBytes = 64 * 1024 * 1024;
// The download may take longer than a page: a release of a few megabytes on a slow line.
constexpr int kReleaseDeadlineSeconds = 600;

enum class ReleaseCheck {
  kAccepted,
  kNotDownloaded,  // a status other than 200, or not every byte arrived
  kImplausibleSize,
  kNotExecutable,  // no "MZ" header with a "PE" signature where it points
  kDigestMismatch,
};

// The request for the release file: GET, redirects followed, read up to kMaxReleaseBytes
// within kReleaseDeadlineSeconds.
BytesRequest ReleaseDownloadRequest(std::string_view url);

bool IsWindowsExecutable(std::string_view bytes);

ReleaseCheck CheckReleaseDownload(const BytesResponse& download,
                                  const std::optional<Sha256Digest>& expectedSha256);

}  // namespace quillo
