// The file-hosting service's folder and file listings, through which the release file is
// found: the folder listing gives the id of the folder named in the notice, the file listing
// of that folder the download address of its first file. Listings are read after
// PercentDecode from UTF-8.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/text.h"

namespace quillo {

// The folder listing's address for an account. `listingAddress` is scheme and host, such as
// "https://host" or "http://127.0.0.1:8080".
GbText FolderListingUrl(std::string_view listingAddress, std::string_view account);

GbText FileListingUrl(std::string_view listingAddress, std::string_view folderId,
                      std::string_view account);

// The id of the folder whose name follows an item `<li id="ml_ID" class="gml"…`: the item
// start, the id and the item end all stand before the name. nullopt when no occurrence of the
// name has such an item before it, or the id is empty.
std::optional<GbText> FolderIdFromListing(std::string_view listing, std::string_view folderName);

// The first `data-url="…">` value of a file listing; nullopt when there is none or it is empty.
std::optional<GbText> FirstFileUrlFromListing(std::string_view listing);

}  // namespace quillo
