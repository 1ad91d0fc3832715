// The release file: fetched over https at every hop, and written as Quillo.exe only when it is
// a complete HTTP 200 download of a Windows executable of plausible size matching the
// notice's SHA-256. An error page, an empty body or a cut-off download is never written.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/ports/network.h"
#include "core/storage/sha256.h"
#include "core/text/text.h"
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
  kInsecureHop,  // the address or a redirect left https for a host other than this computer
};

// The request for one hop of the release file: GET, no redirect followed by the transport,
// read up to kMaxReleaseBytes within kReleaseDeadlineSeconds.
BytesRequest ReleaseDownloadRequest(std::string_view url);

struct ReleaseDownload {
  BytesResponse response{};  // the last hop's
  GbText url{};              // the last hop's address: where the bytes came from
  bool insecureHop = false;
};

// Fetches `url`, following up to kMaxRedirects redirects itself so that each address is
// checked before it is asked (IsSecureOrLoopback): the first one that fails the check ends
// the download with `insecureHop` and is never asked.
ReleaseDownload DownloadRelease(Network& network, std::string_view url);

bool IsWindowsExecutable(std::string_view bytes);

ReleaseCheck CheckReleaseDownload(const ReleaseDownload& download,
                                  const Sha256Digest& expectedSha256);

// The internet zone mark for a file downloaded from `url`, as the system keeps it in the
// file's Zone.Identifier stream; the address is escaped so that it stays on its one line.
std::string InternetZoneMark(std::string_view url);

}  // namespace quillo
