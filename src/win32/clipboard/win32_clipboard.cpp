#include "win32/clipboard/win32_clipboard.h"

#include <algorithm>
#include <string>

#include "core/backends/clipboard_reading.h"
#include "core/storage/diagnostic_log.h"
#include "win32/base/message_window.h"
#include "win32/base/system_error.h"
#include "win32/base/unique_handle.h"
#include "win32/base/wide_text.h"
#include "win32/clipboard/clipboard_session.h"
#include "win32/clipboard/format_data.h"
#include "win32/clipboard/standard_formats.h"

namespace quillo {
namespace {

constexpr wchar_t kOwnerWindowClass[] = L"Quillo.Clipboard";

// The id to place a format under: a standard format's by its meaning, a registered format's
// id in this session by its name.
UINT FormatId(const ClipboardFormat& format) {
  if (format.standard != StandardFormat::kOther) return SystemFormatId(format.standard);
  if (format.name.empty()) return format.id;
  if (const UINT registered = RegisterClipboardFormatW(ToWide(format.name).c_str())) return registered;
  LogLastError("登记剪贴板格式", format.name);
  return format.id;
}

}  // namespace

Win32Clipboard::Win32Clipboard(HINSTANCE instance) {
  ownerWindow_ =
      CreateMessageWindow(instance, kOwnerWindowClass, OwnerWindowProc, this, "创建剪贴板窗口");
}

Win32Clipboard::~Win32Clipboard() { MakePromisesData(); }

void Win32Clipboard::MakePromisesData() {
  if (ownerWindow_ != nullptr) DestroyWindow(ownerWindow_);
  ownerWindow_ = nullptr;
}

LRESULT CALLBACK Win32Clipboard::OwnerWindowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  auto* clipboard = reinterpret_cast<Win32Clipboard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (clipboard == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_RENDERFORMAT: clipboard->RenderPromisedFormat(static_cast<UINT>(wParam)); return 0;
    case WM_RENDERALLFORMATS: clipboard->RenderAllPromisedFormats(); return 0;
    case WM_DESTROYCLIPBOARD: clipboard->ForgetPromisedFormats(); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

GbText Win32Clipboard::ClipboardText() {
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

std::optional<ClipboardContent> Win32Clipboard::ReadClipboard(std::size_t limit) {
  ClipboardSession session(nullptr);
  if (!session) return std::nullopt;
  const bool hasEnhancedMetafile = IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE;
  // Listing the formats renders nothing; asking for one's data may make the owner render it.
  std::vector<ListedFormat> listed;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    listed.push_back({format, FormatName(format), StandardFormatOf(format)});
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

bool Win32Clipboard::WriteClipboard(const ClipboardContent& content) {
  return OfferClipboard({}, content, nullptr);
}

bool Win32Clipboard::OfferClipboard(const ClipboardContent& promised,
                                  const ClipboardContent& immediate, ClipboardReadHandler onRead) {
  // Our own hidden window owns what we put there, and is asked to render the promises.
  ClipboardSession session(ownerWindow_);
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

const Win32Clipboard::PromisedFormat* Win32Clipboard::OwnPromise(UINT format) const {
  auto found = std::find_if(promised_.begin(), promised_.end(),
                            [format](const PromisedFormat& p) { return p.id == format; });
  return found == promised_.end() ? nullptr : &*found;
}

void Win32Clipboard::RenderPromisedFormat(UINT format) {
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

void Win32Clipboard::RenderAllPromisedFormats() {
  // The program ends while the clipboard holds promises of ours: they become data, so what a
  // user pastes later is still there.
  ClipboardSession session(ownerWindow_);
  if (!session || GetClipboardOwner() != ownerWindow_) return;
  for (const PromisedFormat& format : promised_) PlaceFormat(format.id, format.bytes, format.label);
  promised_.clear();
}

void Win32Clipboard::ForgetPromisedFormats() {
  promised_.clear();
  placedIds_.clear();
  onPromisedRead_ = nullptr;
}

}  // namespace quillo
