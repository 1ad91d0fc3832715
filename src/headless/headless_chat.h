// The clipboard of a headless desktop and the chat program beside it: a fake that behaves as
// the platform does, so deliveries are seen from the chat program's side.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "core/ports/clipboard.h"
#include "core/ports/geometry.h"

namespace quillo {

// Shared by every program on the desktop. Formats are kept by id, in the order they were put
// there; registered names get ids from 0xC000 in order of registration, as on Windows.
struct HeadlessClipboard {
  struct Item {
    std::uint32_t id = 0;
    std::string bytes;
    // Put there delayed: reading it makes the owner render it, which takes this long.
    int renderMs = 0;
    // Offered as a promise its owner has not rendered yet.
    bool promised = false;
  };
  std::vector<Item> items;
  // While another program holds the clipboard open, every attempt to open it fails.
  bool heldByAnotherProgram = false;
  std::map<GbText, std::uint32_t> registeredNames;
  int writes = 0;  // successful writes, by any program
  // The owner of the promises on the clipboard, asked when a program reads one.
  ClipboardReadHandler onPromisedRead;

  // The system's id of a standard format, and the standard format of an id (kOther for
  // registered and other formats).
  static std::uint32_t IdOf(StandardFormat format);
  static StandardFormat StandardOf(std::uint32_t id);

  std::uint32_t Register(const GbText& name);
  // The registered name of `id`, or empty for standard and unknown ids.
  GbText NameOf(std::uint32_t id) const;
  const Item* Find(std::uint32_t id) const;
  const Item* FindNamed(const GbText& name) const;
  // What a program's copy leaves: its formats only, standard formats and registered names
  // under their ids. Ends
  // the promises of the content before.
  void Put(const ClipboardContent& content);
  // Program `reader` reads format `id`; a promise is rendered when its owner agrees. False when
  // the reader gets no data.
  bool Read(std::uint32_t id, std::uint32_t reader);
  // Program `reader` reads every format, as a paste that looks for the one it takes does.
  void ReadAll(std::uint32_t reader);
  // The formats as ReadClipboard gives them: standard formats by meaning, registered ones by
  // name, others by id.
  ClipboardContent Content() const;
  // What another program gets: the formats whose data has been handed out, without promises
  // their owner has not rendered (the system gives a reader no data for those).
  HeadlessClipboard Rendered() const;
  // The text a paste would insert: Unicode text if present, else 8-bit text; nothing without.
  std::optional<GbText> Text() const;
  // The files of a file list (a DROPFILES block), 8-bit or wide; nothing without one.
  std::optional<std::vector<GbText>> Files() const;
};

// The focused input box of another program's chat window, with what it did with the keys it
// received: Ctrl+V pastes the clipboard, Enter and Ctrl+Enter send, Shift+Enter starts a new
// line, Ctrl+A then Backspace erase, typed characters arrive as they are; other combinations
// do nothing.
struct HeadlessChatInput {
  // A chat that is busy handles each Ctrl+V this late; keys that arrive meanwhile wait behind
  // it, in order. kNeverPastes: a hung chat that never gets to it.
  static constexpr int kNeverPastes = -1;

  // How the chat program reads the clipboard at a paste: in its own process, in a helper
  // process it started (browser engines), or having opened the clipboard without a window,
  // so that the clipboard's owner cannot tell who reads.
  enum class Reader { kOwnProcess, kHelperProcess, kWithoutWindow };

  WindowRef window = 0;  // the chat window; keys reach the input only while it is in front
  std::uint32_t process = 4000;  // the chat program's process id
  std::uint32_t helperProcess = 4001;  // started by the chat program
  // Not 0: the chat is a Store app, and its window in front is a frame of this process.
  std::uint32_t frameHostProcess = 0;
  Reader reader = Reader::kOwnProcess;
  int pasteDelayMs = 0;
  // The delays of the next pastes, in order, before pasteDelayMs holds again.
  std::deque<int> nextPasteDelaysMs;
  GbText text;
  std::vector<GbText> attachments;  // pasted files
  std::vector<GbText> sent;         // each message: its text, then "[文件]" + path per file
  // The clipboard's format ids and names at each paste, as the chat program saw them.
  std::vector<ClipboardContent> offeredAtPaste;
  bool allSelected = false;

  // The process id a read at the paste names; 0 without a window.
  std::uint32_t ReaderProcess() const;
  void ReceiveKeys(const std::vector<int>& keys, HeadlessClipboard& clipboard);
  void ReceiveText(const GbText& typed);

  // Keys received but not handled yet; the front one is a Ctrl+V being waited for when its
  // delay has started.
  struct QueuedKeys {
    std::vector<int> keys;
    bool delayStarted = false;
  };
  std::deque<QueuedKeys> queued;

 private:
  void Insert(const GbText& inserted);
  void Send();
};

}  // namespace quillo
