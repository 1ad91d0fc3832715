// Scales the program's own pictures (the row images, the lists' background) to a display's
// pixels without the system's picture library, which under Wine costs start-up time to load.
#pragma once

#include "core/pictures/png_reader.h"

namespace quillo {

// `picture` smoothly scaled to `width` x `height` (both above 0), with premultiplied alpha as
// image lists and alpha blending take it. Each pixel of the result weighs the source pixels
// near it with a tent two source pixels wide when growing (a bilinear blend), and two result
// pixels wide when shrinking; beyond the edges the edge pixels repeat.
RgbaPicture ScalePicture(const RgbaPicture& picture, int width, int height);

}  // namespace quillo
