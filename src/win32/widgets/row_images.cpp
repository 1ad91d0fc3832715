#include "win32/widgets/row_images.h"

#include <string_view>

#include "win32/graphics/picture_image.h"
#include "win32/resource_ids.h"

namespace quillo {
namespace {

std::string_view ResourceBytes(HINSTANCE instance, int id) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(instance, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), SizeofResource(instance, found)};
}

}  // namespace

UniqueImageList MakeRowImageList(HINSTANCE instance, int height) {
  if (height < kRowImageHeight) height = kRowImageHeight;
  std::unique_ptr<PictureImage> strip = PictureImage::Decode(ResourceBytes(instance, IDR_ROW_IMAGES));
  if (!strip) return {};
  UniqueBitmap bitmap = strip->ToBitmap(kRowImageWidth * kRowImageCount, height, 0,
                                        (height - kRowImageHeight) / 2);
  if (!bitmap) return {};
  UniqueImageList list(ImageList_Create(kRowImageWidth, height, ILC_COLOR32, kRowImageCount, 0));
  if (list) ImageList_Add(list.Get(), bitmap.Get(), nullptr);
  return list;
}

}  // namespace quillo
