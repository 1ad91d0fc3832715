// Archive entry names on their way into the data folder: an accepted path never climbs out,
// names no drive, stream or empty part, and passes the check again unchanged; an entry taken for
// one of the program's own files is a plain name inside the folder and one of those files.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "core/storage/data_folder.h"
#include "maintenance/restore.h"

namespace {

using quillo::GbText;

bool IsOwnFile(const GbText& name) {
  const quillo::DataFiles files = quillo::DataFilesIn("");
  for (const GbText* own : {&files.settings, &files.emoticons, &files.groupStores[0],
                            &files.groupStores[1], &files.groupStores[2], &files.help}) {
    if ("\\" + name == *own) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);

  if (const std::optional<GbText> path = quillo::SafeEntryPath(name)) {
    Check(!path->empty() && path->front() != '\\');
    for (const GbText& part : quillo::SplitAtAscii(*path, '\\')) {
      Check(!part.empty() && part != "." && part != "..");
    }
    for (std::size_t pos = 0; pos < path->size(); pos += quillo::CharLengthAt(*path, pos)) {
      Check(quillo::CharLengthAt(*path, pos) != 1 || ((*path)[pos] != ':' && (*path)[pos] != '/'));
    }
    Check(quillo::SafeEntryPath(*path) == path);
  }

  if (const std::optional<GbText> own = quillo::OwnDataFileFor(name)) {
    Check(quillo::SafeEntryPath(name).has_value());
    Check(IsOwnFile(*own));
    Check(quillo::OwnDataFileFor(*own) == own);
  }
  return 0;
}
