// The pictures of a headless program. Built-in picture n is a small GIF whose one-pixel frames
// stand at x = n, so tests can tell the pictures apart; the decoder reads the picture's size
// from its headers and refuses what is no picture or is cut short, as the platform's does.
#pragma once

#include "core/ports/pictures.h"

namespace quillo {

class HeadlessPictures : public Pictures {
 public:
  std::string BuiltInEmoticon(int number) override;
  std::optional<std::string> PictureAsBitmap(std::string_view bytes) override;
};

}  // namespace quillo
