// The diagnostic log: failures only, for a support person to ask a user for.
#pragma once

#include <string_view>
#include <vector>

#include "core/text.h"

namespace quillo {

inline constexpr char kDiagnosticLogFileName[] = "\\诊断日志.txt";  // inside the data folder

// Records a failure: what was attempted and the system's error text. Never pass an entry's
// content or a password.
void LogFailure(std::string_view what, std::string_view detail = {});
// Where the log lives; failures logged before it is set are kept and written once it is.
void SetDiagnosticLogPath(const GbText& path);
// The last few failures, newest last.
std::vector<GbText> RecentFailures();

}  // namespace quillo
