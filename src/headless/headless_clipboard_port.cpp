/*
 * Serves one program's clipboard calls from the shared HeadlessClipboard, with time taken from
 * that program's HeadlessEventLoop. Each format read sleeps the loop for that format's render
 * time, so the clock given to ReadClipboardWithinBudget shows the delay. When the system has a
 * clipboard manager set, an offer queues a full read by it.
 */
#include "headless/headless_clipboard_port.h"

#include "core/backends/clipboard_reading.h"

namespace quillo {

std::optional<ClipboardContent> HeadlessClipboardPort::ReadClipboard(std::size_t limit) {
  ++reads_;
  HeadlessClipboard& clipboard = system_.clipboard;
  // Another program holding the clipboard open makes the whole read fail, rather than return empty
  // content.
  if (clipboard.heldByAnotherProgram) return std::nullopt;
  std::vector<ListedFormat> listed;
  for (const HeadlessClipboard::Item& item : clipboard.items) {
    listed.push_back({item.id, clipboard.NameOf(item.id), HeadlessClipboard::StandardOf(item.id)});
  }
  const auto read = [&](std::uint32_t id) -> std::optional<std::string> {
    const HeadlessClipboard::Item* item = clipboard.Find(id);
    loop_.Sleep(item->renderMs);  // the clipboard stays open meanwhile
    // Its own promises too: the program keeps their data and redeems nothing.
    return item->bytes;
  };
  return ReadClipboardWithinBudget(listed, limit, read, [&] { return loop_.TickCount(); });
}

bool HeadlessClipboardPort::WriteClipboard(const ClipboardContent& content) {
  if (system_.clipboard.heldByAnotherProgram) return false;
  system_.clipboard.Put(content);
  return true;
}

bool HeadlessClipboardPort::OfferClipboard(const ClipboardContent& promised,
                                           const ClipboardContent& immediate,
                                           ClipboardReadHandler onRead) {
  HeadlessClipboard& clipboard = system_.clipboard;
  if (clipboard.heldByAnotherProgram) return false;
  ClipboardContent content = promised;
  content.insert(content.end(), immediate.begin(), immediate.end());
  clipboard.Put(content);
  // Promised formats go into Put first, so they are the first promised.size() items.
  for (std::size_t i = 0; i < promised.size(); ++i) clipboard.items[i].promised = true;
  clipboard.onPromisedRead = std::move(onRead);
  // A clipboard manager hears of the change and reads at once, in its own process.
  if (const std::uint32_t manager = system_.clipboardManager) {
    // The delay is 0, so the manager reads at the next event processing, after this offer has
    // returned.
    loop_.Schedule(0, [&clipboard, manager] { clipboard.ReadAll(manager); });
  }
  return true;
}

}  // namespace quillo
