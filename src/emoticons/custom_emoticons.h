// The twelve slots of the user's own pictures: what a slot may hold, the emoticon store's
// fields, and where a slot's picture is copied to be sent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ports/system_shell.h"
#include "core/text/text.h"

namespace quillo {

inline constexpr int kCustomSlotCount = 12;
inline constexpr int kFirstCustomPictureTag = 43;  // slot s is the picture box with tag 42 + s

// The emoticon store holds one record per slot: the picture's format (its file extension,
// empty for an empty slot) and the picture's bytes.
inline constexpr int kEmoticonFormatField = 2;
inline constexpr int kEmoticonPictureField = 3;

// A user's picture larger than this is refused: chat programs do not take much larger
// pictures, and every slot is held in memory and in the emoticon store.
inline constexpr std::size_t kCustomPictureMaxBytes = 5 * 1024 * 1024;
// Wider or taller pictures are refused: a small file can unpack to a huge bitmap.
inline constexpr int kCustomPictureMaxSide = 4096;

// The open-file dialog's filter for a slot's picture.
inline constexpr char kPictureFilter[] =
    "图片文件（JPG、PNG、BMP、GIF)|*.jpg;*.png;*.bmp;*.gif|JPG格式图片（JPG）|*.jpg|"
    "PNG格式图片（PNG)|*.png|BMP格式图片（BMP)|*.BMP|GIF动画格式（GIF）|*.gif";

// Emoticon n is picture box n; its name is "Quillo" and n in two digits.
std::string EmoticonName(int number);

// The copy of slot `slot`'s picture in the temporary folder, from which it is sent.
GbText CustomEmoticonTempPath(SystemShell& shell, int slot, std::string_view format);

// The extension of the file a picture came from, letter case kept, as the store keeps it:
// the text after the last "." of the file name (not of a folder), at most 10 bytes.
GbText PictureFormatOf(const GbText& path);

// Why a file cannot fill a slot, in the words the user is shown; empty when it can.
GbText CustomPictureProblem(std::string_view bytes);

}  // namespace quillo
