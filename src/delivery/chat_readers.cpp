/*
 * Decides whether a process reading the clipboard belongs to the chat window by following parent
 * links from the reader up to the window's own processes. ChatReaders caches readers found to
 * belong and readers found not to, so each new reader costs at most one scan of the running
 * processes.
 */
#include "delivery/chat_readers.h"

#include <algorithm>
#include <unordered_map>

namespace quillo {
namespace {

bool Holds(const std::vector<std::uint32_t>& processes, std::uint32_t process) {
  return std::find(processes.begin(), processes.end(), process) != processes.end();
}

}  // namespace

bool DescendsFromAny(std::uint32_t process, const std::vector<std::uint32_t>& roots,
                     const std::vector<ProcessLink>& links) {
  std::unordered_map<std::uint32_t, std::uint32_t> parentOf;
  for (const ProcessLink& link : links) parentOf.emplace(link.process, link.parent);
  // The step bound ends a cycle of reused ids after at most one pass over the links, and a parent
  // of 0 ends the walk.
  for (std::size_t steps = 0; process != 0 && steps <= parentOf.size(); ++steps) {
    if (Holds(roots, process)) return true;
    const auto found = parentOf.find(process);
    if (found == parentOf.end()) return false;
    process = found->second;
  }
  return false;
}

ChatReaders::ChatReaders(OtherWindows& others, WindowRef chat)
    : windows_(others), chatProcesses_(others.WindowProcesses(chat)) {}

bool ChatReaders::Includes(std::uint32_t reader) {
  if (reader == 0 || chatProcesses_.empty()) return false;
  if (Holds(chatProcesses_, reader)) return true;
  if (Holds(others_, reader)) return false;
  if (DescendsFromAny(reader, chatProcesses_, windows_.RunningProcesses())) {
    // A descendant joins the chat's processes, so its next read matches without another scan.
    chatProcesses_.push_back(reader);
    return true;
  }
  others_.push_back(reader);
  return false;
}

}  // namespace quillo
