// The update check's lookups on any listing: the folder id and the first file address never
// crash, and what they find is really there: the id between an item start and an item end
// before an occurrence of the folder name, the address between its markers. The release
// notice has a target of its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "net/listing.h"
#include "net/percent_coding.h"

namespace {

using quillo::GbText;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string folderName = input.ConsumeRandomLengthString(32);
  const bool escaped = input.ConsumeBool();
  const std::string page = input.ConsumeRemainingBytesAsString();
  // Listings arrive percent-escaped; fuzz both the decoded and the raw form.
  const GbText listing = escaped ? quillo::PercentDecode(page, true) : GbText(page);

  if (const auto id = quillo::FolderIdFromListing(listing, folderName)) {
    Check(!id->empty() && !folderName.empty());
    const std::string itemText = "<li id=\"ml_" + *id + "\" class=\"gml\"";
    const std::size_t item = listing.find(itemText);
    Check(item != GbText::npos);
    Check(listing.find(folderName, item + itemText.size()) != GbText::npos);
  }
  if (const auto url = quillo::FirstFileUrlFromListing(listing)) {
    Check(!url->empty());
    Check(listing.find("data-url=\"" + *url + "\">") != GbText::npos);
  }
  return 0;
}
