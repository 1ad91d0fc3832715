// The clipboard of a headless desktop and the chat program beside it: a fake that behaves as
// the platform does, so deliveries are seen from the chat program's side.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/desktop.h"

namespace quillo {

// Shared by every program on the desktop. Formats are kept by id, in the order they were put
// there; registered names get ids from 0xC000 in order of registration, as on Windows.
struct HeadlessClipboard {
  struct Item {
    std::uint32_t id = 0;
    std::string bytes;
    // Put there delayed: reading it makes the owner render it, which takes this long.
    int renderMs = 0;
  };
  std::vector<Item> items;
  // While another program holds the clipboard open, every attempt to open it fails.
  bool heldByAnotherProgram = false;
  std::map<GbText, std::uint32_t> registeredNames;
  int writes = 0;  // successful writes, by any program

  std::uint32_t Register(const GbText& name);
  // The registered name of `id`, or empty for standard and unknown ids.
  GbText NameOf(std::uint32_t id) const;
  const Item* Find(std::uint32_t id) const;
  const Item* FindNamed(const GbText& name) const;
  // What a program's copy leaves: its formats only, registered names under their ids.
  void Put(const ClipboardContent& content);
  // The formats as ReadClipboard lists them.
  ClipboardContent Content() const;
  // The text a paste would insert: CF_UNICODETEXT if present, else CF_TEXT; nothing without.
  std::optional<GbText> Text() const;
  // The files of a CF_HDROP block, 8-bit or wide; nothing without one.
  std::optional<std::vector<GbText>> Files() const;
};

// The focused input box of another program's chat window, with what it did with the keys it
// received: Ctrl+V pastes the clipboard, Enter and Ctrl+Enter send, Shift+Enter starts a new
// line, Ctrl+A then Backspace erase, typed characters arrive as they are; other combinations
// do nothing.
struct HeadlessChatInput {
  WindowRef window = 0;  // the chat window; keys reach the input only while it is in front
  GbText text;
  std::vector<GbText> attachments;  // pasted files
  std::vector<GbText> sent;         // each message: its text, then "[文件]" + path per file
  // The clipboard's format ids and names at each paste, as the chat program saw them.
  std::vector<ClipboardContent> offeredAtPaste;
  bool allSelected = false;

  void ReceiveKeys(const std::vector<int>& keys, const HeadlessClipboard& clipboard);
  void ReceiveText(const GbText& typed);

 private:
  void Insert(const GbText& inserted);
  void Send();
};

}  // namespace quillo
