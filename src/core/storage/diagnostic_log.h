// The diagnostic log: why something failed, for a support person to ask a user for. Failures
// only, one line each with the local date and time, GB18030 text with CR LF line ends. The file
// stays under kDiagnosticLogBytes: a line that would pass the bound first drops the oldest lines,
// keeping the newest half. Process-wide and safe to call from any thread; it never throws, and a
// failure to write the log itself is dropped.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/text/text.h"

namespace quillo {

inline constexpr char kDiagnosticLogFileName[] = "\\诊断日志.txt";  // inside the data folder
inline constexpr std::size_t kDiagnosticLogBytes = 256 * 1024;

// Records a failure: what was attempted and the system's error text. Never pass an entry's
// content or a password.
void LogFailure(std::string_view what, std::string_view detail = {});

// Inside a catch block: records the failure being handled under `what`, with its message
// when it has one. For the places no failure may leave: handlers, tasks, thread entries.
void LogCurrentFailure(std::string_view what) noexcept;

// Where the log lives (a file path, GB18030 text); failures logged before this is set are kept
// in memory (bounded) and written once it is. An empty path keeps them in memory again.
void SetDiagnosticLogPath(const GbText& path);

// The last few lines logged, oldest first, without their line ends.
std::vector<GbText> RecentFailures();

}  // namespace quillo
