// The update check's work off the UI thread: read the release notice on the maker's home
// page, find the release file through the service's listings, and write it as Quillo.exe in a
// folder of its own on the desktop. Nothing here touches a control.
#pragma once

#include <functional>

#include "core/ports/network.h"
#include "core/ports/system_shell.h"
#include "core/text/text.h"
#include "net/version.h"

namespace quillo {

struct UpdateSources {
  GbText homePage;        // the page with the release notice
  GbText listingAddress;  // scheme and host of the folder and file listings
  GbText account;         // the maker's account on the service
};

enum class UpdateOutcome {
  kUpToDate,  // the notice names no newer release, or the page has no usable notice
  kUpdated,   // the release was written to the desktop
  kFailed,    // the page, a listing or the download failed, or the file was not written
};

struct UpdateResult {
  UpdateOutcome outcome = UpdateOutcome::kFailed;
  GbText detail;  // why it failed, for the diagnostic log
};

// The download URL of the first file in the maker's folder of that name, read against the
// file listing's address; empty when a listing cannot be had or does not name it.
GbText LookupDownloadUrl(Network& network, const UpdateSources& sources,
                         std::string_view folderName);

// Runs the whole check. `downloadStarts` is called once a newer release has been found; a
// newer notice without a SHA-256 fails before anything is downloaded. Quillo.exe is written
// only from a download that passed CheckReleaseDownload, through a temporary file and a
// rename, and carries the internet zone mark with the address it came from (or is removed
// again); a folder made for a download that then failed is removed. The release goes into a
// folder on the desktop `shell` names.
UpdateResult RunUpdateCheck(Network& network, SystemShell& shell, const UpdateSources& sources,
                            const Version& running, const std::function<void()>& downloadStarts);

}  // namespace quillo
