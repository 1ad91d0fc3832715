// The clipboard as the desktop port offers it: a list of formats by value.
#include "win32/desktop/win32_desktop.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/clipboard_reading.h"
#include "core/diagnostic_log.h"
#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"

namespace quillo {
namespace {

constexpr std::size_t kFormatNameChars = 255;
constexpr std::size_t kMetafileHeaderBytes = 3 * sizeof(LONG);  // mm, xExt, yExt
// How long opening the clipboard keeps trying, and how often.
constexpr ULONGLONG kOpenBoundMs = 500;
constexpr DWORD kOpenRetryMs = 5;

// Waits up to `ms` for a message another thread sends this one and answers what was sent. Posted
// messages, the program's own events among them, stay queued for the message loop.
void AnswerSentMessages(DWORD ms) {
  MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// The clipboard, open for one operation and closed by the destructor. Another program may
// hold it for a moment, so opening is tried again for up to half a second; only giving up is
// worth a line in the log. The holder may be reading our own promises, one render request at a
// time, so the wait answers the requests sent to us meanwhile.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) {
    const ULONGLONG deadline = GetTickCount64() + kOpenBoundMs;
    DWORD error = 0;
    while (!(open_ = OpenClipboard(owner) != FALSE)) {
      error = GetLastError();
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) break;
      AnswerSentMessages(static_cast<DWORD>(std::min<ULONGLONG>(kOpenRetryMs, deadline - now)));
    }
    if (!open_) LogSystemError("打开剪贴板", error);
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
  LockedGlobal locked(block);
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
  LockedGlobal locked(block);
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

// A format as the log names it: its number, and its name when it is registered.
GbText FormatLabel(UINT format, const GbText& name) {
  GbText label = "格式 " + std::to_string(format);
  if (!name.empty()) label += " (" + name + ")";
  return label;
}

// The id to place a format under: a registered format's id in this session, by its name.
UINT FormatId(const ClipboardFormat& format) {
  if (format.name.empty()) return format.id;
  if (const UINT registered = RegisterClipboardFormatW(ToWide(format.name).c_str())) return registered;
  LogLastError("登记剪贴板格式", format.name);
  return format.id;
}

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
  metafile.Release();  // the clipboard's now
  return true;
}

bool PlaceMetafilePicture(const std::string& bytes, const GbText& label) {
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

bool PlaceFormat(UINT format, const std::string& bytes, const GbText& label) {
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

}  // namespace

GbText Win32Desktop::ClipboardText() {
  ClipboardSession session(nullptr);
  if (!session) return {};
  if (const PromisedFormat* own = OwnPromise(CF_UNICODETEXT)) {
    const std::wstring_view chars(reinterpret_cast<const wchar_t*>(own->bytes.data()),
                                  own->bytes.size() / sizeof(wchar_t));
    return FromWide(std::wstring(chars.substr(0, chars.find(L'\0'))));
  }
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  LockedGlobal locked(data);
  const auto* chars = static_cast<const wchar_t*>(locked.Data());
  if (chars == nullptr) return {};
  const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
  return FromWide(std::wstring(chars, wcsnlen(chars, limit)));
}

std::optional<ClipboardContent> Win32Desktop::ReadClipboard(std::size_t limit) {
  ClipboardSession session(nullptr);
  if (!session) return std::nullopt;
  const bool hasEnhancedMetafile = IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE;
  // Listing the formats renders nothing; asking for one's data may make the owner render it.
  std::vector<ListedFormat> listed;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    listed.push_back({format, FormatName(format)});
  }
  // A render request to a hung owner would wait for it.
  HWND owner = GetClipboardOwner();
  const bool ownerResponds = owner == nullptr || !IsHungAppWindow(owner);
  // Our own promises are read from where we keep them: redeeming one would take it from the
  // chat program whose read it waits for. So are the formats the system makes from them
  // (CF_OEMTEXT from the text, CF_DIBV5 from a bitmap): they are left out, and made again
  // from what is put back.
  const auto read = [&](std::uint32_t format) -> std::optional<std::string> {
    if (const PromisedFormat* own = OwnPromise(format)) return own->bytes;
    const bool madeFromPromises = !promised_.empty() &&
        std::find(placedIds_.begin(), placedIds_.end(), format) == placedIds_.end();
    if (madeFromPromises) return std::nullopt;
    return FormatBytes(format, hasEnhancedMetafile);
  };
  return ReadClipboardWithinBudget(listed, limit, read, [] { return GetTickCount64(); },
                                   ownerResponds);
}

bool Win32Desktop::WriteClipboard(const ClipboardContent& content) {
  return OfferClipboard({}, content, nullptr);
}

bool Win32Desktop::OfferClipboard(const ClipboardContent& promised,
                                  const ClipboardContent& immediate, ClipboardReadHandler onRead) {
  // Our own hidden window owns what we put there, and is asked to render the promises.
  ClipboardSession session(taskWindow_);
  if (!session) return false;
  // Ends the promises before.
  if (!EmptyClipboard()) {
    LogLastError("清空剪贴板");
    return false;
  }
  ForgetPromisedFormats();
  bool placedAll = true;
  for (const ClipboardFormat& format : promised) {
    const UINT id = FormatId(format);
    const GbText label = FormatLabel(id, format.name);
    SetLastError(ERROR_SUCCESS);
    SetClipboardData(id, nullptr);  // a promise: no handle, and so no result to test
    if (const DWORD error = GetLastError(); error != ERROR_SUCCESS) {
      LogSystemError("放到剪贴板 (延迟)", error, label);
      placedAll = false;
    }
    promised_.push_back({id, format.bytes, label});
    placedIds_.push_back(id);
  }
  onPromisedRead_ = std::move(onRead);
  for (const ClipboardFormat& format : immediate) {
    const UINT id = FormatId(format);
    placedIds_.push_back(id);
    placedAll = PlaceFormat(id, format.bytes, FormatLabel(id, format.name)) && placedAll;
  }
  return placedAll;
}

const Win32Desktop::PromisedFormat* Win32Desktop::OwnPromise(UINT format) const {
  auto found = std::find_if(promised_.begin(), promised_.end(),
                            [format](const PromisedFormat& p) { return p.id == format; });
  return found == promised_.end() ? nullptr : &*found;
}

void Win32Desktop::RenderPromisedFormat(UINT format) {
  if (OwnPromise(format) == nullptr) return;
  // The reader holds the clipboard open: the window it opened it with names its process. A
  // program that opened it without a window cannot be told. A request from this thread (a
  // read not through ReadClipboard) is answered without asking.
  DWORD reader = 0;
  if (HWND readerWindow = GetOpenClipboardWindow()) GetWindowThreadProcessId(readerWindow, &reader);
  bool handOver = true;
  // A copy: the handler may change what the clipboard holds.
  ClipboardReadHandler handler = onPromisedRead_;
  if (handler && InSendMessage()) {
    try {
      handOver = handler(reader);
    } catch (...) {
      LogFailure("剪贴板读取通知");
      handOver = false;
    }
  }
  // Declined: the reader gets nothing and the promise stands for the next one.
  const PromisedFormat* promise = handOver ? OwnPromise(format) : nullptr;
  if (promise == nullptr) return;
  // Rendering places the data into the reader's open clipboard, without opening it.
  PlaceFormat(promise->id, promise->bytes, promise->label);
  promised_.erase(promised_.begin() + (promise - promised_.data()));
}

void Win32Desktop::RenderAllPromisedFormats() {
  // The program ends while the clipboard holds promises of ours: they become data, so what a
  // user pastes later is still there.
  ClipboardSession session(taskWindow_);
  if (!session || GetClipboardOwner() != taskWindow_) return;
  for (const PromisedFormat& format : promised_) PlaceFormat(format.id, format.bytes, format.label);
  promised_.clear();
}

void Win32Desktop::ForgetPromisedFormats() {
  promised_.clear();
  placedIds_.clear();
  onPromisedRead_ = nullptr;
}

}  // namespace quillo
