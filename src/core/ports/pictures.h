// The built-in emoticons and the decoding of pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo {

class Pictures {
 public:
  virtual ~Pictures() = default;

  // The built-in animated emoticon `number` (1-42) as GIF bytes; empty when there is none.
  virtual std::string BuiltInEmoticon(int number) = 0;
  // The picture's first frame over white as a StandardFormat::kPicture block (a 40-byte
  // BITMAPINFOHEADER, then 32-bit rows bottom-up); nothing when the bytes are no picture the
  // system decodes.
  virtual std::optional<std::string> PictureAsBitmap(std::string_view bytes) = 0;
};

}  // namespace quillo
