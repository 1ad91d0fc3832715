// Which programs' reads of the clipboard are the chat program's paste. A chat program does not
// always read in the process of its window: a Store app runs apart from the frame the system
// draws around it, and browser-based chat programs read in helper processes they start.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ports/other_windows.h"

namespace quillo {

// True when `process` is one of `roots` or was started, directly or through others, by one of
// them. The parent links may hold cycles (process ids are reused): each link is followed at
// most once.
bool DescendsFromAny(std::uint32_t process, const std::vector<std::uint32_t>& roots,
                     const std::vector<ProcessLink>& links);

class ChatReaders {
 public:
  // The processes of the window in front now (the chat), known from the start.
  ChatReaders(OtherWindows& others, WindowRef chat);

  // True for a read by one of the chat's processes or by one they started. A reader not known
  // yet costs one look at the running processes, so the usual read, by the window's own
  // process, costs nothing more.
  bool Includes(std::uint32_t reader);

 private:
  OtherWindows& windows_;
  std::vector<std::uint32_t> chatProcesses_;
  std::vector<std::uint32_t> others_;  // readers found to be no part of the chat
};

}  // namespace quillo
