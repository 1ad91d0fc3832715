// A folder of the fuzz target's own, removed when it exits; on tmpfs when there is one: stores
// and restores sync what they write, and syncing a disk would slow the fuzzer down.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline const std::string& ScratchFolder() {
  struct Own {
    std::string path;
    ~Own() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Own folder = [] {
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/fuzz-XXXXXX" : "/tmp/fuzz-XXXXXX";
    return Own{mkdtemp(pattern.data())};
  }();
  return folder.path;
}
