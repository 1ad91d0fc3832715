// The six row images of the phrase lists (reply, send file, open file, web page, password,
// missing file), 20x26 units each, from the program's resources.
#pragma once

#include <windows.h>

#include "core/backends/dpi_scale.h"
#include "win32/graphics/gdi.h"

namespace quillo {

inline constexpr int kRowImageCount = 6;
inline constexpr int kRowImageWidth = 20;
inline constexpr int kRowImageHeight = 26;

// An image list whose images are `height` pixels high (at least the pictures' height at
// `scale`), the pictures drawn at `scale` and centred in them; an empty list when the resource
// cannot be read.
UniqueImageList MakeRowImageList(HINSTANCE instance, DpiScale scale, int height);

}  // namespace quillo
