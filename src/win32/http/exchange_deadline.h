// The deadline of one exchange as a tick count, kept by both transports and by their caller.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/ports/http_transport.h"

namespace quillo {

// The tick count by which an exchange of `request` that starts now has ended.
inline std::uint64_t DeadlineOf(const HttpTransportRequest& request) {
  return GetTickCount64() + static_cast<std::uint64_t>(std::max(request.deadlineMs, 0));
}

inline bool Passed(std::uint64_t deadline) { return GetTickCount64() >= deadline; }

// The milliseconds left before `deadline`, at least 1: a timeout of 0 would mean none at all.
inline int MsLeft(std::uint64_t deadline) {
  const std::uint64_t now = GetTickCount64();
  return now >= deadline ? 1 : static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX));
}

}  // namespace quillo
