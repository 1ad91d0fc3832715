#include "delivery/entry_actions.h"

#include "core/application.h"
#include "core/file.h"
#include "delivery/delivery_in_flight.h"
#include "delivery/keys.h"

namespace quillo {
namespace {

// The clipboard stayed busy: pasting now would paste (and send) what the user copied.
void ClipboardWriteFailed(Application& app, const ClipboardSnapshot& snapshot) {
  RestoreClipboard(app.desktop, snapshot);
  app.tips.ShowTip(2, "剪贴板被占用，未发送~", 3);
}

}  // namespace

void PasteAndSend(Application& app, const ClipboardSnapshot& snapshot, bool send) {
  Desktop& desktop = app.desktop;
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
  desktop.PressKeys(kPasteKeys);
  desktop.WaitProcessingEvents(30);
  desktop.ProcessPendingEvents();
  // Read now: a send mode changed during the waits holds for this delivery.
  if (send) {
    const std::vector<int> keys = SendKeys(app.sendMode);
    if (!keys.empty()) desktop.PressKeys(keys);
  }
  desktop.WaitProcessingEvents(50);
  RestoreClipboard(desktop, snapshot);
}

void DeliverText(Application& app, const EntryRef& entry, bool send) {
  ClipboardSnapshot snapshot;
  SaveClipboard(app.desktop, snapshot);
  const DeliveryInFlight inFlight(app, snapshot);
  app.desktop.WaitProcessingEvents(30);
  app.desktop.ProcessPendingEvents();
  const std::optional<GbText> text = ReadEntryContent(app, entry);
  if (!text) return;
  if (!SetClipboardText(app.desktop, *text)) return ClipboardWriteFailed(app, snapshot);
  PasteAndSend(app, snapshot, send);
}

void SendFile(Application& app, const EntryRef& entry, bool send) {
  app.desktop.WaitProcessingEvents(30);
  app.desktop.ProcessPendingEvents();
  ClipboardSnapshot snapshot;
  SaveClipboard(app.desktop, snapshot);
  const DeliveryInFlight inFlight(app, snapshot);
  const std::optional<GbText> path = ReadEntryContent(app, entry);
  if (!path) return;
  if (!PathExists(*path)) {
    MarkEntryInvalid(app, entry, "文件不存在，发送失败！");
    return;
  }
  // An existing path holds no line break (file names cannot), so it is a list of one.
  if (!SetClipboardFileList(app.desktop, {*path})) return ClipboardWriteFailed(app, snapshot);
  PasteAndSend(app, snapshot, send);
}

void OpenEntryFile(Application& app, const EntryRef& entry) {
  const std::optional<GbText> path = ReadEntryContent(app, entry);
  if (!path) return;
  if (!PathExists(*path)) {
    MarkEntryInvalid(app, entry, "文件不存在，打开失败！");
    return;
  }
  app.desktop.ShellOpen(*path, ShowMode::kNormal);
}

void OpenWebPage(Application& app, const EntryRef& entry) {
  const std::optional<GbText> address = ReadEntryContent(app, entry);
  if (address) app.desktop.ShellOpen(*address, ShowMode::kNormal);
}

void TypePassword(Application& app, const EntryRef& entry) {
  const std::optional<GbText> password = ReadEntryContent(app, entry);
  if (password) app.desktop.TypeText(*password);
}

}  // namespace quillo
