// Sending a picture: a GIF of the user's own as HTML naming its temporary copy (with a still
// bitmap beside it for programs that take no HTML), every other picture as a bitmap.
#include <string>

#include "core/diagnostic_log.h"
#include "core/file.h"
#include "delivery/clipboard_formats.h"
#include "delivery/delivery_in_flight.h"
#include "delivery/entry_actions.h"
#include "delivery/target_window.h"
#include "emoticons/custom_emoticons.h"
#include "emoticons/html_clipboard.h"

namespace quillo {
namespace {

constexpr std::uint32_t kBitmapFormat = 8;  // CF_DIB: the system offers CF_BITMAP from it
constexpr char kGifFormat[] = "gif";         // exactly: "GIF" takes the bitmap way

}  // namespace

void Emoticons::SendEmoticon(int number) {
  if (const TargetRefusal refusal = CheckTargetWindow(desktop); refusal != TargetRefusal::kNone) {
    tips.ShowTip(TipKind::kRefusal, RefusalTip(refusal, "请选择输入窗口后点击"), 3);
    return;
  }
  PasteOffer offer(desktop);
  ClipboardSnapshot snapshot;
  SaveClipboard(desktop, snapshot);
  const DeliveryInFlight inFlight(delivery, snapshot);
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();

  ClipboardContent content;
  std::string picture;
  if (number >= kFirstCustomPictureTag) {
    const int slot = number - kFirstCustomPictureTag + 1;
    std::optional<RecordStore> store = RecordStore::Open(files.emoticons, true, StorePassword());
    if (!store || !store->GoTo(slot)) {
      LogFailure("打开表情库", files.emoticons);
      return;  // the clipboard was not touched
    }
    picture = store->ReadBytes(3).value_or("");
    if (store->ReadBytes(2).value_or("") == kGifFormat) {
      const GbText path = CustomEmoticonTempPath(desktop, slot, kGifFormat);
      if (!PathExists(path) && !WriteFileAtomically(path, picture)) LogFailure("写入表情的临时副本", path);
      content.push_back({0, kHtmlClipboardFormat, GifHtmlClipboardData(path)});
      if (std::optional<std::string> still = desktop.PictureAsDib(picture)) {
        content.push_back({kBitmapFormat, "", std::move(*still)});
      }
    }
  } else {
    picture = desktop.BuiltInEmoticon(number);
  }
  if (content.empty()) {
    std::optional<std::string> bitmap = desktop.PictureAsDib(picture);
    if (!bitmap) {
      // Pasting now would paste, and send, what the user had copied.
      LogFailure("解码表情图片", EmoticonName(number));
      RestoreUsersClipboard(desktop, snapshot);
      return;
    }
    content.push_back({kBitmapFormat, "", std::move(*bitmap)});
  }
  if (!offer.Offer(content)) {
    RestoreUsersClipboard(desktop, snapshot);
    tips.ShowTip(TipKind::kRefusal, "剪贴板被占用，未发送~", 3);
    return;
  }
  PasteNowAndSend(delivery, snapshot, offer);
}

}  // namespace quillo
