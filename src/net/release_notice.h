// The release notice on the maker's home page: "0【version|folder|more】0".
#pragma once

#include <optional>
#include <string_view>

#include "core/storage/sha256.h"
#include "core/text/text.h"
#include "net/version.h"

namespace quillo {

struct ReleaseNotice {
  Version version;
  GbText versionText;  // as the notice writes it, without a trailing ".": "19.9.14"
  GbText folderName;   // the maker's folder on the service that holds the release file
  // The release file's SHA-256 when the third field carries one: 64 hexadecimal digits
  // standing on their own. A release without one is never written.
  std::optional<Sha256Digest> sha256;
};

// nullopt when the page has no notice, the notice has fewer than three fields, its version is
// no version (see ParseVersion) or its folder name is empty.
std::optional<ReleaseNotice> ParseReleaseNotice(std::string_view homePage);

// The desktop folder a release is downloaded into: "QuilloV19.9.14".
GbText ReleaseFolderName(const ReleaseNotice& notice);

}  // namespace quillo
