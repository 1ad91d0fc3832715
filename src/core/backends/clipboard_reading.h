// Reading the user's clipboard before a delivery without making its owner render everything.
// Reading a format another program put there "delayed" makes that program render it while
// the clipboard is held open (Office renders bitmaps, metafiles and OLE data this way), so a
// snapshot reads in order only until its count, byte or time budget runs out; what it took is
// put back later, and the system makes the rest again from it where it can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/clipboard.h"

namespace quillo {

inline constexpr std::size_t kClipboardReadBytes = 32u << 20;   // a 4K screenshot's bitmap fits
inline constexpr std::uint64_t kClipboardReadMilliseconds = 300;

// A format as the clipboard lists it, before its data is asked for.
// `id` is what the backend reads it by. What is read names a standard format by its meaning
// and a registered one by its name, so it compares equal to what the program wrote.
struct ListedFormat {
  std::uint32_t id = 0;
  GbText name;  // empty for standard formats
  StandardFormat standard = StandardFormat::kOther;
};

// The registered formats through which OLE programs point into the copied object ("DataObject",
// "Ole Private Data", ...): put back, they point at nothing and the paste fails or misleads.
bool IsObjectLinkingFormat(std::string_view name);

// Reads `listed` in order through `read` (nothing: the data cannot be had; the format is left
// out and not counted), leaving out the OLE formats, until `limit` formats were taken, or the
// time by `clock` since the start reaches the time budget, or the next format would pass the
// byte budget (that one is dropped). A cut-short read is written to the diagnostic log.
// `ownerResponds` false (the owner program hangs) takes nothing: the first render would wait.
ClipboardContent ReadClipboardWithinBudget(
    const std::vector<ListedFormat>& listed, std::size_t limit,
    const std::function<std::optional<std::string>(std::uint32_t)>& read,
    const std::function<std::uint64_t()>& clock, bool ownerResponds = true);

}  // namespace quillo
