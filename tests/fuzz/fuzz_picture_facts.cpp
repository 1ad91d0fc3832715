// Picture headers of any file a user may choose for an emoticon slot: reading never fails or
// reads past the end, what is called complete has a size, and a picture the slot accepts is
// complete and within the size limits.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "core/pictures/picture_facts.h"
#include "emoticons/custom_emoticons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const quillo::PictureFacts facts = quillo::ReadPictureFacts(bytes);
  if (facts.complete) Check(facts.width > 0 && facts.height > 0);
  if (facts.kind == quillo::PictureKind::kNone) Check(facts.frames == 0 && !facts.complete);
  Check(facts.delaysMs.size() == static_cast<std::size_t>(facts.kind == quillo::PictureKind::kGif ? facts.frames : 0));
  if (quillo::CustomPictureProblem(bytes).empty()) {
    Check(facts.complete && facts.width <= quillo::kCustomPictureMaxSide &&
          facts.height <= quillo::kCustomPictureMaxSide);
  }
  return 0;
}
