// A clipboard format's data by value, read from the open clipboard and placed on it again.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/text/text.h"

namespace quillo {

// A registered format's name; empty for the system's own formats.
GbText FormatName(UINT format);

// A format's data by value. Formats whose data is a GDI object the clipboard deletes when it
// is emptied are kept as their bits, or left to the system, which makes the bitmap and the
// palette again from the saved CF_DIB and the old metafile from the enhanced one.
std::optional<std::string> FormatBytes(UINT format, bool hasEnhancedMetafile);

// A format as the log names it: its number, and its name when it is registered.
GbText FormatLabel(UINT format, const GbText& name);

// Places `bytes` as `format` on the open clipboard; a failure is logged under `label`.
bool PlaceFormat(UINT format, const std::string& bytes, const GbText& label);

}  // namespace quillo
