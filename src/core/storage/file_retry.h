// Another program may hold a file for a moment without sharing it: a virus scanner or a sync
// client opens every new file it sees. A file operation that meets such a file is tried again
// for a short while before it counts as failed. (Inline: the file layers beneath the core use it.)
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace quillo {

enum class FileAttempt {
  kDone,
  kBusy,    // the file is held by someone else for now: worth another try
  kFailed,  // any other failure: trying again would not help
};

// Tries `attempt` until it is done or fails for good, waiting 10, 20, 40 ... ms between tries
// while it reports busy, about 600 ms in all. True when it was done.
inline bool RetryWhileBusy(const std::function<FileAttempt()>& attempt) {
  constexpr int kPauses[] = {10, 20, 40, 80, 160, 320};
  for (int pause : kPauses) {
    const FileAttempt result = attempt();
    if (result != FileAttempt::kBusy) return result == FileAttempt::kDone;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
  return attempt() == FileAttempt::kDone;
}

}  // namespace quillo
