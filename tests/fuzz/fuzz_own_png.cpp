// Any picture file a user chooses is offered first to the reader of the program's own PNGs:
// reading never fails or reads past the end, and what it reads has the pixels of its size.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "core/pictures/png_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto picture = quillo::DecodeOwnPng(bytes)) {
    Check(picture->width > 0 && picture->height > 0);
    Check(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4);
  }
  return 0;
}
