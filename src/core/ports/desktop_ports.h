// The desktop's capabilities as one backend provides them. The composition root hands each
// subsystem the ones it uses; the Win32 backend is the product, the headless one stands in for
// it in native tests.
#pragma once

#include "core/ports/clipboard.h"
#include "core/ports/dialogs.h"
#include "core/ports/event_loop.h"
#include "core/ports/keyboard.h"
#include "core/ports/network.h"
#include "core/ports/other_windows.h"
#include "core/ports/pictures.h"
#include "core/ports/program_window.h"
#include "core/ports/secret_vault.h"
#include "core/ports/system_shell.h"

namespace quillo {

struct DesktopPorts {
  EventLoop& loop;
  ProgramWindow& window;
  OtherWindows& others;
  Keyboard& keyboard;
  Clipboard& clipboard;
  SystemShell& shell;
  Dialogs& dialogs;
  Network& network;
  Pictures& pictures;
  SecretVault& vault;
};

}  // namespace quillo
