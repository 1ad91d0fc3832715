// The six row images of the phrase lists (reply, send file, open file, web page, password,
// missing file), 20x26 each, from the program's resources.
#pragma once

#include <windows.h>

#include "win32/graphics/gdi.h"

namespace quillo {

inline constexpr int kRowImageCount = 6;
inline constexpr int kRowImageWidth = 20;
inline constexpr int kRowImageHeight = 26;

// An image list whose images are `height` pixels high (at least 26), the pictures centred in
// them; an empty list when the resource cannot be read.
UniqueImageList MakeRowImageList(HINSTANCE instance, int height);

}  // namespace quillo
