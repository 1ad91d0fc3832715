// The update check's reading of outside text: the release notice on any page, its digest and
// version, any version text, and any address a listing or a redirect hands the download.
// Nothing crashes, and what is found is really there: the digest's digits stand in the page,
// a version reads back as itself, and a resolved address names no host that neither the page
// it came from nor the reference gave.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "net/release_notice.h"
#include "net/url.h"
#include "net/version.h"

namespace {

using quillo::GbText;

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void CheckReadsBackAsItself(const quillo::Version& version) {
  Check(!version.parts.empty() && version.parts.size() <= 6);
  const std::optional<quillo::Version> again = quillo::ParseVersion(quillo::VersionText(version));
  Check(again && quillo::CompareVersions(*again, version) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string versionText = input.ConsumeRandomLengthString(40);
  const std::string reference = input.ConsumeRandomLengthString(200);
  const std::string page = input.ConsumeRemainingBytesAsString();

  if (const auto notice = quillo::ParseReleaseNotice(page)) {
    Check(!notice->versionText.empty() && !notice->folderName.empty());
    for (const char c : notice->versionText) Check((c >= '0' && c <= '9') || c == '.');
    Check(quillo::ReleaseFolderName(*notice).find_first_of("\\/:") == GbText::npos);
    CheckReadsBackAsItself(notice->version);
    if (notice->sha256) {
      std::string hex;
      for (const std::uint8_t byte : *notice->sha256) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
      }
      Check(LowerAscii(page).find(hex) != std::string::npos);
    }
  }
  if (const auto version = quillo::ParseVersion(versionText)) CheckReadsBackAsItself(*version);

  const GbText base = "https://dl.test/q/Quillo.exe";
  const GbText resolved = quillo::ResolveUrl(base, reference);
  if (const auto parts = quillo::SplitUrl(resolved)) {
    // The host is lower-cased outside multi-byte characters only: compare bytes without case.
    Check(parts->host == "dl.test" ||
          LowerAscii(reference).find(LowerAscii(parts->host)) != std::string::npos);
    if (quillo::IsSecureOrLoopback(resolved)) {
      Check(parts->secure || quillo::IsLoopbackHost(parts->host));
    }
  }
  return 0;
}
