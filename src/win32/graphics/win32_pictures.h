// The built-in emoticons from the program's resources, and pictures decoded by the system.
#pragma once

#include "core/ports/pictures.h"

namespace quillo {

class Win32Pictures final : public Pictures {
 public:
  std::string BuiltInEmoticon(int number) override;
  std::optional<std::string> PictureAsBitmap(std::string_view bytes) override;
};

}  // namespace quillo
