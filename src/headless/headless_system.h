// What several programs on one headless desktop share: the registry, named objects, hotkeys,
// the foreground window, the clipboard, the chat program and the web. Two HeadlessDesktops on
// one system behave like two processes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/ports/geometry.h"
#include "core/ports/keyboard.h"
#include "core/ports/other_windows.h"
#include "headless/headless_chat.h"
#include "headless/headless_web.h"

namespace quillo {

class HeadlessProgramWindow;

struct HeadlessSystem {
  explicit HeadlessSystem(GbText rootFolder);

  GbText root;  // host folder that stands for the user's profile
  ScreenSize screen{1280, 800};
  // The primary monitor less the taskbar; empty: no taskbar, the whole screen.
  Rect workArea;
  std::map<std::pair<GbText, GbText>, GbText> registry;
  // Single-instance markers by name, with the program holding each (null: a program that
  // has ended, or another program that took the name).
  std::map<GbText, HeadlessProgramWindow*> namedEvents;
  std::set<KeyChord> takenHotkeys;  // keys held by other programs
  std::vector<int> heldKeys;   // modifier keys the user holds down, by side (0xA0 left Shift)
  WindowRef foreground = 0;
  // Windows whose programs were started "as administrator".
  std::set<WindowRef> elevatedWindows;
  // Windows their programs have closed: nothing brings them in front.
  std::set<WindowRef> closedWindows;
  // A clipboard manager's process id: it reads everything put on the clipboard at once, the
  // exclusion marks notwithstanding. 0: none runs.
  std::uint32_t clipboardManager = 0;
  std::uint32_t nextProcessId = 100;
  // Other running processes, beside the chat program's own (HeadlessChatInput).
  std::vector<ProcessLink> processes;
  std::map<WindowRef, GbText> windowClasses;
  HeadlessClipboard clipboard;
  HeadlessChatInput chat;
  int ansiCodePage = 936;  // the code page other programs read 8-bit text in
  HeadlessWeb web;

  // Other programs' windows, the pointer, and the monitors (none given: the screen alone is
  // the one monitor).
  struct ForeignWindow {
    GbText title;
    GbText programName;
    Rect rectangle;
  };
  std::map<WindowRef, ForeignWindow> windows;
  ScreenPoint pointer{-30000, -30000};
  std::vector<Rect> monitors;
  // The text caret each window's thread shows, in screen coordinates; a window without one
  // is not named.
  std::map<WindowRef, Rect> carets;
};

}  // namespace quillo
