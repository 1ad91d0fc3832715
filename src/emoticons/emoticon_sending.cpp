// Sending a picture: a GIF of the user's own as HTML naming its temporary copy (with a still
// bitmap beside it for programs that take no HTML), every other picture as a bitmap.
#include <string>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "delivery/clipboard_formats.h"
#include "delivery/clipboard_delivery.h"
#include "delivery/target_window.h"
#include "emoticons/emoticons.h"
#include "emoticons/html_clipboard.h"

namespace quillo {
namespace {

constexpr char kGifFormat[] = "gif";  // exactly: "GIF" takes the bitmap way

}  // namespace

void Emoticons::SendEmoticon(int number) {
  if (const TargetRefusal refusal = CheckTargetWindow(services_.window, services_.others);
      refusal != TargetRefusal::kNone) {
    services_.tips.ShowTip(TipKind::kRefusal, RefusalTip(refusal, "请选择输入窗口后点击"), 3);
    return;
  }
  ClipboardDelivery paste = delivery_.StartClipboardDelivery();
  SettleBeforePaste(services_.loop);

  ClipboardContent content;
  std::string picture;
  if (number >= kFirstCustomPictureTag) {
    const int slot = number - kFirstCustomPictureTag + 1;
    std::optional<RecordStore> store = RecordStore::Open(services_.files.emoticons, true, services_.StorePassword());
    if (!store || !store->GoTo(slot)) {
      LogFailure("打开表情库", services_.files.emoticons);
      return;  // the clipboard was not touched
    }
    picture = store->ReadBytes(kEmoticonPictureField).value_or("");
    if (store->ReadBytes(kEmoticonFormatField).value_or("") == kGifFormat) {
      const GbText path = CustomEmoticonTempPath(services_.shell, slot, kGifFormat);
      if (!PathExists(path) && !WriteFileAtomically(path, picture)) LogFailure("写入表情的临时副本", path);
      content.push_back({.name = kHtmlClipboardFormat, .bytes = GifHtmlClipboardData(path)});
      if (std::optional<std::string> still = services_.pictures.PictureAsBitmap(picture)) {
        content.push_back({.standard = StandardFormat::kPicture, .bytes = std::move(*still)});
      }
    }
  } else {
    picture = services_.pictures.BuiltInEmoticon(number);
  }
  if (content.empty()) {
    std::optional<std::string> bitmap = services_.pictures.PictureAsBitmap(picture);
    if (!bitmap) {
      // Nothing to paste; the clipboard was not touched.
      LogFailure("解码表情图片", EmoticonName(number));
      return;
    }
    content.push_back({.standard = StandardFormat::kPicture, .bytes = std::move(*bitmap)});
  }
  // Ctrl+V follows the offer of a picture without a second pause.
  if (paste.Offer(content)) paste.Paste(true);
}

}  // namespace quillo
