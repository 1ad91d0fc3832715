/*
 * Simulates the system clipboard and a chat input box for running without a screen.
 * HeadlessClipboard keeps numbered items, gives named formats ids from 0xC000 in order of first
 * use, and lets an item be promised so that its data is rendered only when a reader asks; Rendered
 * keeps what a reader would then receive. HeadlessChatInput reacts to key sequences: a paste asks
 * for every item on behalf of a chosen reader process, records what was offered and inserts files
 * or text from the rendered copy, while Enter moves the text and attachments into the sent list.
 */
#include "headless/headless_chat.h"

#include <algorithm>
#include <iterator>

namespace quillo {
namespace {

constexpr std::uint32_t kText = 1;
constexpr std::uint32_t kUnicodeText = 13;
constexpr std::uint32_t kFileList = 15;
constexpr std::uint32_t kPicture = 8;
constexpr std::uint32_t kFirstRegisteredId = 0xC000;

// Little-endian: bytes 01 00 00 00 give 1; four bytes must exist from at.
std::uint32_t ReadUint32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::u16string Utf16FromLe(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return text;
}

GbText UpToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

std::u16string UpToWideNul(const std::u16string& text) {
  return text.substr(0, text.find(u'\0'));
}

}  // namespace

std::uint32_t HeadlessClipboard::IdOf(StandardFormat format) {
  switch (format) {
    case StandardFormat::kText: return kText;
    case StandardFormat::kUnicodeText: return kUnicodeText;
    case StandardFormat::kFileList: return kFileList;
    case StandardFormat::kPicture: return kPicture;
    case StandardFormat::kOther: break;
  }
  return 0;
}

StandardFormat HeadlessClipboard::StandardOf(std::uint32_t id) {
  for (StandardFormat format : {StandardFormat::kText, StandardFormat::kUnicodeText,
                                StandardFormat::kFileList, StandardFormat::kPicture}) {
    if (IdOf(format) == id) return format;
  }
  return StandardFormat::kOther;
}

std::uint32_t HeadlessClipboard::Register(const GbText& name) {
  // try_emplace keeps a name's first id: the first name gets 0xC000, the next 0xC001, and
  // registering a name again returns its old id.
  auto [found, added] = registeredNames.try_emplace(
      name, kFirstRegisteredId + static_cast<std::uint32_t>(registeredNames.size()));
  return found->second;
}

GbText HeadlessClipboard::NameOf(std::uint32_t id) const {
  for (const auto& [name, registered] : registeredNames) {
    if (registered == id) return name;
  }
  return {};
}

const HeadlessClipboard::Item* HeadlessClipboard::Find(std::uint32_t id) const {
  auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
  return found == items.end() ? nullptr : &*found;
}

const HeadlessClipboard::Item* HeadlessClipboard::FindNamed(const GbText& name) const {
  auto found = registeredNames.find(name);
  return found == registeredNames.end() ? nullptr : Find(found->second);
}

void HeadlessClipboard::Put(const ClipboardContent& content) {
  items.clear();
  // New content replaces the old entirely, including the handler that renders promised items.
  onPromisedRead = nullptr;
  for (const ClipboardFormat& format : content) {
    // A standard format takes its fixed id, an unnamed one its own raw id, and a named one its
    // registered id.
    const std::uint32_t id = format.standard != StandardFormat::kOther ? IdOf(format.standard)
                             : format.name.empty()                     ? format.id
                                                                       : Register(format.name);
    items.push_back({id, format.bytes});
  }
  ++writes;
}

bool HeadlessClipboard::Read(std::uint32_t id, std::uint32_t reader) {
  auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
  if (found == items.end()) return false;
  // An item that is not promised is already there, so the read succeeds without asking the owner.
  if (!found->promised) return true;
  // A copy: the owner may put something else on the clipboard while it is asked.
  ClipboardReadHandler owner = onPromisedRead;
  if (!owner || !owner(reader)) return false;
  // Searched again because the handler may have replaced the items; if the item is gone, the read
  // still counts as done.
  found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
  if (found != items.end()) found->promised = false;
  return true;
}

void HeadlessClipboard::ReadAll(std::uint32_t reader) {
  std::vector<std::uint32_t> ids;
  // Ids are copied first because a read may call the owner, which can replace the items.
  for (const Item& item : items) ids.push_back(item.id);
  for (std::uint32_t id : ids) Read(id, reader);
}

ClipboardContent HeadlessClipboard::Content() const {
  ClipboardContent content;
  for (const Item& item : items) {
    if (const StandardFormat standard = StandardOf(item.id); standard != StandardFormat::kOther) {
      content.push_back({.standard = standard, .bytes = item.bytes});
    } else if (GbText name = NameOf(item.id); !name.empty()) {
      content.push_back({.name = std::move(name), .bytes = item.bytes});
    } else {
      content.push_back({.id = item.id, .bytes = item.bytes});
    }
  }
  return content;
}

HeadlessClipboard HeadlessClipboard::Rendered() const {
  HeadlessClipboard rendered;
  rendered.registeredNames = registeredNames;
  std::copy_if(items.begin(), items.end(), std::back_inserter(rendered.items),
               [](const Item& item) { return !item.promised; });
  return rendered;
}

std::optional<GbText> HeadlessClipboard::Text() const {
  // Unicode text wins over ANSI text; either is cut at its first NUL.
  if (const Item* unicode = Find(kUnicodeText)) {
    return FromUtf16(UpToWideNul(Utf16FromLe(unicode->bytes)));
  }
  if (const Item* ansi = Find(kText)) return UpToNul(ansi->bytes);
  return std::nullopt;
}

std::optional<std::vector<GbText>> HeadlessClipboard::Files() const {
  const Item* block = Find(kFileList);
  // 20 bytes is the smallest header holding the list offset at byte 0 and the wide flag at byte
  // 16.
  if (block == nullptr || block->bytes.size() < 20) return std::nullopt;
  const std::size_t start = ReadUint32(block->bytes, 0);
  const bool wide = ReadUint32(block->bytes, 16) != 0;
  std::vector<GbText> files;
  // An offset past the end gives an empty list rather than none, so a paste still treats the
  // content as files.
  if (start > block->bytes.size()) return files;
  if (wide) {
    const std::u16string list = Utf16FromLe(std::string_view(block->bytes).substr(start));
    // Names follow one another, each ending in a NUL; an empty name, the second NUL in a row, ends
    // the list.
    for (std::size_t at = 0; at < list.size() && list[at] != u'\0';) {
      const std::u16string name = UpToWideNul(list.substr(at));
      files.push_back(FromUtf16(name));
      at += name.size() + 1;
    }
  } else {
    for (std::size_t at = start; at < block->bytes.size() && block->bytes[at] != '\0';) {
      const GbText name = UpToNul(block->bytes.substr(at));
      files.push_back(name);
      at += name.size() + 1;
    }
  }
  return files;
}

void HeadlessChatInput::Insert(const GbText& inserted) {
  // After select-all, the next insertion first replaces text and attachments alike.
  if (allSelected) {
    text.clear();
    attachments.clear();
    allSelected = false;
  }
  text += inserted;
}

void HeadlessChatInput::Send() {
  if (text.empty() && attachments.empty()) return;  // an empty input sends nothing
  GbText message = text;
  for (const GbText& file : attachments) message += "[文件]" + file;
  sent.push_back(message);
  text.clear();
  attachments.clear();
}

std::uint32_t HeadlessChatInput::ReaderProcess() const {
  switch (reader) {
    case Reader::kOwnProcess: return process;
    case Reader::kHelperProcess: return helperProcess;
    case Reader::kWithoutWindow: return 0;
  }
  return process;
}

void HeadlessChatInput::ReceiveKeys(const std::vector<int>& keys, HeadlessClipboard& clipboard) {
  const std::vector<int> paste{17, 86}, selectAll{17, 65}, enter{13}, ctrlEnter{17, 13},
      shiftEnter{16, 13}, backspace{8};
  if (keys == paste) {
    clipboard.ReadAll(ReaderProcess());
    // Recorded after the promised items were asked for, and before only the rendered ones are
    // taken.
    offeredAtPaste.push_back(clipboard.Content());
    const HeadlessClipboard received = clipboard.Rendered();
    if (std::optional<std::vector<GbText>> files = received.Files()) {
      // Files win over text; Insert("") only clears a select-all before the files are added.
      Insert("");
      attachments.insert(attachments.end(), files->begin(), files->end());
    } else if (std::optional<GbText> pasted = received.Text()) {
      Insert(*pasted);
    }
  } else if (keys == enter || keys == ctrlEnter) {
    Send();
  } else if (keys == shiftEnter) {
    Insert("\r\n");
  } else if (keys == selectAll) {
    allSelected = true;
  } else if (keys == backspace) {
    if (allSelected) {
      Insert("");
    } else if (!attachments.empty() && text.empty()) {
      attachments.pop_back();
    } else if (!text.empty()) {
      std::size_t last = 0;
      // Steps by whole characters, so a multi-byte character goes at once: for "a" followed by a
      // 2-byte character the starts are 0 and 1, and erase(1) removes both bytes.
      for (std::size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) last = at;
      text.erase(last);
    }
  }
}

void HeadlessChatInput::ReceiveText(const GbText& typed) { Insert(typed); }

}  // namespace quillo
