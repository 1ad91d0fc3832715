// The built-in emoticons from the program's resources, and pictures decoded by the system.
#pragma once

#include "core/ports/pictures.h"

#include <string_view>

namespace quillo {

// The built-in emoticon whose picture is `bytes`, drawn at twice its size; empty when `bytes`
// are no built-in emoticon's.
std::string_view LargerBuiltInEmoticon(std::string_view bytes);

class Win32Pictures final : public Pictures {
 public:
  std::string BuiltInEmoticon(int number) override;
  std::optional<std::string> PictureAsBitmap(std::string_view bytes) override;
};

}  // namespace quillo
