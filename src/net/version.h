// Release versions, compared part by part as numbers: 19.10.1 is newer than 19.9.13.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text/text.h"

namespace quillo {

struct Version {
  std::vector<std::uint32_t> parts;
};

// Numbers of up to 9 digits separated by "." (at most 6 of them), spaces around allowed, and
// one "." after the last as the button caption writes it ("19.9.13."). nullopt for anything
// else, so a version can also name a folder.
std::optional<Version> ParseVersion(std::string_view text);

// Part by part; a missing part counts as 0, so 19.9 and 19.9.0 are the same version.
std::strong_ordering CompareVersions(const Version& a, const Version& b);

// The parts joined by ".": "19.9.13".
GbText VersionText(const Version& version);

}  // namespace quillo
