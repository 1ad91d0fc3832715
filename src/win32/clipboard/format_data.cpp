// A clipboard format's data by value: read from the clipboard, and placed on it again.
#include "win32/clipboard/format_data.h"

#include <cstring>

#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

// Buffer size, in wide characters, passed to GetClipboardFormatNameW; a longer name comes back cut
// to fit.
constexpr std::size_t kFormatNameChars = 255;
// Three LONGs, so 12 bytes on Windows, written ahead of the metafile bits by MetafilePictureBytes
// and split off again by PlaceMetafilePicture.
constexpr std::size_t kMetafileHeaderBytes = 3 * sizeof(LONG);  // mm, xExt, yExt


// The whole block as GlobalSize reports it, copied while locked. A null handle means no data
// (nullopt), while a zero-sized block is present but empty (an empty string), so callers can tell
// the two apart.
std::optional<std::string> GlobalBytes(HANDLE block) {
  if (block == nullptr) return std::nullopt;
  const SIZE_T size = GlobalSize(block);
  if (size == 0) return std::string();
  LockedGlobal locked(block);
  if (locked.Data() == nullptr) return std::nullopt;
  return std::string(static_cast<const char*>(locked.Data()), size);
}


std::optional<std::string> EnhancedMetafileBytes(HENHMETAFILE metafile) {
  if (metafile == nullptr) return std::nullopt;
  // The first call only asks for the size; the second fills the string. A zero size or a short
  // second read gives nullopt rather than partial bits.
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  std::string bytes(size, '\0');
  if (size == 0 || GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(bytes.data())) != size) {
    return std::nullopt;
  }
  return bytes;
}


// The picture's mapping mode and extent, then the metafile's bits.
std::optional<std::string> MetafilePictureBytes(HANDLE block) {
  if (block == nullptr) return std::nullopt;
  LockedGlobal locked(block);
  const auto* picture = static_cast<const METAFILEPICT*>(locked.Data());
  if (picture == nullptr) return std::nullopt;
  const UINT size = GetMetaFileBitsEx(picture->hMF, 0, nullptr);
  if (size == 0) return std::nullopt;
  // Layout is the 12-byte header then the bits: a 100-byte metafile gives a 112-byte string.
  std::string bytes(kMetafileHeaderBytes + size, '\0');
  const LONG header[] = {picture->mm, picture->xExt, picture->yExt};
  std::memcpy(bytes.data(), header, kMetafileHeaderBytes);
  if (GetMetaFileBitsEx(picture->hMF, size, bytes.data() + kMetafileHeaderBytes) != size) {
    return std::nullopt;
  }
  return bytes;
}


// GMEM_MOVEABLE is what SetClipboardData takes. A zero size still yields an allocated block but
// skips the lock and copy, since there is nothing to write.
UniqueGlobal GlobalBlockOf(const void* data, std::size_t size) {
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) {
    LogLastError("分配剪贴板内存");
    return block;
  }
  if (size == 0) return block;
  LockedGlobal locked(block.Get());
  if (locked.Data() == nullptr) {
    LogLastError("锁定剪贴板内存");
    return {};
  }
  std::memcpy(locked.Data(), data, size);
  return block;
}


// Each Place function logs its own failure: the error is the failing call's, not a later one's.
bool PlaceEnhancedMetafile(const std::string& bytes, const GbText& label) {
  UniqueEnhancedMetafile metafile(SetEnhMetaFileBits(static_cast<UINT>(bytes.size()),
                                                     reinterpret_cast<const BYTE*>(bytes.data())));
  if (!metafile) {
    LogLastError("重建图元文件", label);
    return false;
  }
  if (SetClipboardData(CF_ENHMETAFILE, metafile.Get()) == nullptr) {
    LogLastError("放到剪贴板", label);
    return false;
  }
  // Ownership is given up only after SetClipboardData succeeds; on either failure the wrapper
  // still holds the metafile.
  metafile.Release();  // the clipboard's now
  return true;
}


bool PlaceMetafilePicture(const std::string& bytes, const GbText& label) {
  // The string must carry the 12-byte header and at least one byte of bits; anything shorter,
  // header-only included, is refused here without a log line.
  if (bytes.size() <= kMetafileHeaderBytes) return false;
  LONG header[3];
  std::memcpy(header, bytes.data(), kMetafileHeaderBytes);
  UniqueMetafile metafile(
      SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - kMetafileHeaderBytes),
                        reinterpret_cast<const BYTE*>(bytes.data() + kMetafileHeaderBytes)));
  if (!metafile) {
    LogLastError("重建图元文件", label);
    return false;
  }
  // Rebuilt in the field order mm, xExt, yExt, hMF, matching the order MetafilePictureBytes wrote
  // them.
  const METAFILEPICT picture{header[0], header[1], header[2], metafile.Get()};
  UniqueGlobal block = GlobalBlockOf(&picture, sizeof picture);
  if (!block) return false;
  if (SetClipboardData(CF_METAFILEPICT, block.Get()) == nullptr) {
    LogLastError("放到剪贴板", label);
    return false;
  }
  // The clipboard's now, the metafile with the block that holds it.
  block.Release();
  metafile.Release();
  return true;
}

}  // namespace

GbText FormatName(UINT format) {
  // Ids up to CF_ENHMETAFILE are not looked up; any other id whose lookup returns no characters
  // also gets an empty name.
  if (format <= CF_ENHMETAFILE) return {};
  wchar_t name[kFormatNameChars] = {};
  const int length = GetClipboardFormatNameW(format, name, static_cast<int>(kFormatNameChars));
  return length > 0 ? FromWide(std::wstring_view(name, length)) : GbText();
}


std::optional<std::string> FormatBytes(UINT format, bool hasEnhancedMetafile) {
  switch (format) {
    case CF_BITMAP: case CF_PALETTE: case CF_DSPBITMAP: case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE: case CF_OWNERDISPLAY:
      return std::nullopt;
    case CF_ENHMETAFILE:
      return EnhancedMetafileBytes(static_cast<HENHMETAFILE>(GetClipboardData(format)));
    case CF_METAFILEPICT:
      // The enhanced metafile is the one kept when both are listed.
      if (hasEnhancedMetafile) return std::nullopt;
      return MetafilePictureBytes(GetClipboardData(format));
    default:
      break;
  }
  // Private formats hold handles of any kind, GDI-object formats GDI objects.
  if (format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST) return std::nullopt;
  // Every remaining format is taken to be a global memory block and copied whole.
  return GlobalBytes(GetClipboardData(format));
}


GbText FormatLabel(UINT format, const GbText& name) {
  // Format 49161 with name "X" gives "格式 49161 (X)"; with an empty name just "格式 49161".
  GbText label = "格式 " + std::to_string(format);
  if (!name.empty()) label += " (" + name + ")";
  return label;
}


bool PlaceFormat(UINT format, const std::string& bytes, const GbText& label) {
  // The two metafile formats need a handle rebuilt from their bits; every other format goes on as
  // a plain global block.
  if (format == CF_ENHMETAFILE) return PlaceEnhancedMetafile(bytes, label);
  if (format == CF_METAFILEPICT) return PlaceMetafilePicture(bytes, label);
  UniqueGlobal block = GlobalBlockOf(bytes.data(), bytes.size());
  if (!block) return false;
  if (SetClipboardData(format, block.Get()) == nullptr) {
    LogLastError("放到剪贴板", label);
    return false;
  }
  block.Release();  // the clipboard's now
  return true;
}

}  // namespace quillo
