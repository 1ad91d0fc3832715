// The clipboard as the desktop port offers it: a list of formats by value.
#include "win32/win32_desktop.h"

#include <cstring>
#include <string>

#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr std::size_t kFormatNameChars = 255;
constexpr std::size_t kMetafileHeaderBytes = 3 * sizeof(LONG);  // mm, xExt, yExt

// The clipboard, open for one operation and closed by the destructor. Another program may
// hold it for a moment, so opening is tried a few times before giving up.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) {
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != FALSE;
      if (!open_) ::Sleep(5);
    }
  }
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// A locked global memory block, unlocked by the destructor.
class LockedBlock {
 public:
  explicit LockedBlock(HANDLE block) : block_(block), data_(GlobalLock(block)) {}
  ~LockedBlock() {
    if (data_ != nullptr) GlobalUnlock(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  void* Data() const { return data_; }

 private:
  HANDLE block_;
  void* data_;
};

GbText FormatName(UINT format) {
  if (format <= CF_ENHMETAFILE) return {};
  wchar_t name[kFormatNameChars] = {};
  const int length = GetClipboardFormatNameW(format, name, static_cast<int>(kFormatNameChars));
  return length > 0 ? FromWide(std::wstring_view(name, length)) : GbText();
}

std::optional<std::string> GlobalBytes(HANDLE block) {
  if (block == nullptr) return std::nullopt;
  const SIZE_T size = GlobalSize(block);
  if (size == 0) return std::string();
  LockedBlock locked(block);
  if (locked.Data() == nullptr) return std::nullopt;
  return std::string(static_cast<const char*>(locked.Data()), size);
}

std::optional<std::string> EnhancedMetafileBytes(HENHMETAFILE metafile) {
  if (metafile == nullptr) return std::nullopt;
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
  LockedBlock locked(block);
  const auto* picture = static_cast<const METAFILEPICT*>(locked.Data());
  if (picture == nullptr) return std::nullopt;
  const UINT size = GetMetaFileBitsEx(picture->hMF, 0, nullptr);
  if (size == 0) return std::nullopt;
  std::string bytes(kMetafileHeaderBytes + size, '\0');
  const LONG header[] = {picture->mm, picture->xExt, picture->yExt};
  std::memcpy(bytes.data(), header, kMetafileHeaderBytes);
  if (GetMetaFileBitsEx(picture->hMF, size, bytes.data() + kMetafileHeaderBytes) != size) {
    return std::nullopt;
  }
  return bytes;
}

// A format's data by value. Formats whose data is a GDI object the clipboard deletes when it
// is emptied are kept as their bits, or left to the system, which makes the bitmap and the
// palette again from the saved CF_DIB and the old metafile from the enhanced one.
std::optional<std::string> FormatBytes(UINT format, bool hasEnhancedMetafile) {
  switch (format) {
    case CF_BITMAP: case CF_PALETTE: case CF_DSPBITMAP: case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE: case CF_OWNERDISPLAY:
      return std::nullopt;
    case CF_ENHMETAFILE:
      return EnhancedMetafileBytes(static_cast<HENHMETAFILE>(GetClipboardData(format)));
    case CF_METAFILEPICT:
      if (hasEnhancedMetafile) return std::nullopt;
      return MetafilePictureBytes(GetClipboardData(format));
    default:
      break;
  }
  // Private formats hold handles of any kind, GDI-object formats GDI objects.
  if (format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST) return std::nullopt;
  return GlobalBytes(GetClipboardData(format));
}

HGLOBAL GlobalBlockOf(const void* data, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr || size == 0) return block;
  LockedBlock locked(block);
  if (locked.Data() == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(locked.Data(), data, size);
  return block;
}

bool PlaceEnhancedMetafile(const std::string& bytes) {
  HENHMETAFILE metafile =
      SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
  if (metafile == nullptr) return false;
  if (SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr) return true;
  DeleteEnhMetaFile(metafile);
  return false;
}

bool PlaceMetafilePicture(const std::string& bytes) {
  if (bytes.size() <= kMetafileHeaderBytes) return false;
  LONG header[3];
  std::memcpy(header, bytes.data(), kMetafileHeaderBytes);
  HMETAFILE metafile =
      SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - kMetafileHeaderBytes),
                        reinterpret_cast<const BYTE*>(bytes.data() + kMetafileHeaderBytes));
  if (metafile == nullptr) return false;
  const METAFILEPICT picture{header[0], header[1], header[2], metafile};
  HGLOBAL block = GlobalBlockOf(&picture, sizeof picture);
  if (block != nullptr && SetClipboardData(CF_METAFILEPICT, block) != nullptr) return true;
  if (block != nullptr) GlobalFree(block);
  DeleteMetaFile(metafile);
  return false;
}

bool PlaceFormat(UINT format, const std::string& bytes) {
  if (format == CF_ENHMETAFILE) return PlaceEnhancedMetafile(bytes);
  if (format == CF_METAFILEPICT) return PlaceMetafilePicture(bytes);
  HGLOBAL block = GlobalBlockOf(bytes.data(), bytes.size());
  if (block == nullptr) return false;
  // Once placed, the block belongs to the clipboard.
  if (SetClipboardData(format, block) != nullptr) return true;
  GlobalFree(block);
  return false;
}

}  // namespace

GbText Win32Desktop::ClipboardText() {
  ClipboardSession session(nullptr);
  if (!session) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  LockedBlock locked(data);
  const auto* chars = static_cast<const wchar_t*>(locked.Data());
  if (chars == nullptr) return {};
  const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
  return FromWide(std::wstring(chars, wcsnlen(chars, limit)));
}

std::optional<ClipboardContent> Win32Desktop::ReadClipboard(std::size_t limit) {
  ClipboardSession session(nullptr);
  if (!session) return std::nullopt;
  const bool hasEnhancedMetafile = IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE;
  ClipboardContent content;
  for (UINT format = EnumClipboardFormats(0); format != 0 && content.size() < limit;
       format = EnumClipboardFormats(format)) {
    std::optional<std::string> bytes = FormatBytes(format, hasEnhancedMetafile);
    if (bytes) content.push_back({format, FormatName(format), std::move(*bytes)});
  }
  return content;
}

bool Win32Desktop::WriteClipboard(const ClipboardContent& content) {
  // Our own hidden window owns what we put there.
  ClipboardSession session(taskWindow_);
  if (!session || !EmptyClipboard()) return false;
  bool placedAll = true;
  for (const ClipboardFormat& format : content) {
    UINT id = format.id;
    if (!format.name.empty()) {
      if (const UINT registered = RegisterClipboardFormatW(ToWide(format.name).c_str())) id = registered;
    }
    placedAll = PlaceFormat(id, format.bytes) && placedAll;
  }
  return placedAll;
}

}  // namespace quillo
