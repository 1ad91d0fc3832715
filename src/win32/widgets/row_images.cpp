/*
 * Builds the phrase lists' row image list from one picture strip in the program's RCDATA
 * resources, drawn at the given scale into rows of the asked height.
 */
#include "win32/widgets/row_images.h"

#include <string_view>

#include "win32/graphics/picture_image.h"
#include "win32/resource_ids.h"

namespace quillo {
namespace {

// The view points into the loaded module's resource memory; it is empty when the resource is
// missing or cannot be loaded or locked.
std::string_view ResourceBytes(HINSTANCE instance, int id) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(instance, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), SizeofResource(instance, found)};
}

}  // namespace

UniqueImageList MakeRowImageList(HINSTANCE instance, DpiScale scale, int height) {
  const int imageWidth = scale.ToPixels(kRowImageWidth);
  const int imageHeight = scale.ToPixels(kRowImageHeight);
  if (height < imageHeight) height = imageHeight;
  std::unique_ptr<PictureImage> strip = PictureImage::Decode(ResourceBytes(instance, IDR_ROW_IMAGES));
  if (!strip) return {};
  // The pictures are centred vertically in each row: rows 40 px high with 26 px pictures give top
  // = 7.
  const int top = (height - imageHeight) / 2;
  UniqueBitmap bitmap = strip->ToBitmap(imageWidth * kRowImageCount, height,
                                        {0, top, imageWidth * kRowImageCount, top + imageHeight});
  if (!bitmap) return {};
  // The single bitmap holds all kRowImageCount pictures side by side, and the list splits it by
  // imageWidth into its images.
  UniqueImageList list(ImageList_Create(imageWidth, height, ILC_COLOR32, kRowImageCount, 0));
  if (list) ImageList_Add(list.Get(), bitmap.Get(), nullptr);
  return list;
}

}  // namespace quillo
