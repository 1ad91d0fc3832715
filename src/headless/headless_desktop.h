// One program's process on a headless desktop: the ten capabilities it is handed, each a fake
// that behaves as the platform does, over the system the programs share. Tests reach each fake
// by its name (desktop.loop.WaitProcessingEvents(50), desktop.keyboard.KeyPresses()).
#pragma once

#include "core/ports/desktop_ports.h"
#include "headless/headless_clipboard_port.h"
#include "headless/headless_dialogs.h"
#include "headless/headless_event_loop.h"
#include "headless/headless_keyboard.h"
#include "headless/headless_network.h"
#include "headless/headless_other_windows.h"
#include "headless/headless_pictures.h"
#include "headless/headless_program_window.h"
#include "headless/headless_shell.h"
#include "headless/headless_system.h"
#include "headless/headless_vault.h"

namespace quillo {

struct HeadlessDesktop {
  explicit HeadlessDesktop(HeadlessSystem& system)
      : window(system),
        others(system, window),
        keyboard(system, loop),
        clipboard(system, loop),
        shell(system),
        dialogs(system, loop, window),
        network(system, loop) {}
  // A worker still running may use any of the fakes.
  ~HeadlessDesktop() { loop.WaitForWorkers(); }
  HeadlessDesktop(const HeadlessDesktop&) = delete;
  HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

  DesktopPorts Ports() {
    return {loop, window, others, keyboard, clipboard, shell, dialogs, network, pictures, vault};
  }

  HeadlessEventLoop loop;
  HeadlessProgramWindow window;
  HeadlessOtherWindows others;
  HeadlessKeyboard keyboard;
  HeadlessClipboardPort clipboard;
  HeadlessShell shell;
  HeadlessDialogs dialogs;
  HeadlessNetwork network;
  HeadlessPictures pictures;
  HeadlessVault vault;
};

}  // namespace quillo
