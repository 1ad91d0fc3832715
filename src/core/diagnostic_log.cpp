/*
 * Keeps failures in a process-wide list under one mutex, so any thread may log. Only the newest 32
 * are kept.
 */
#include "core/diagnostic_log.h"

#include <mutex>

namespace quillo {
namespace {

std::mutex logMutex;
std::vector<GbText> recent;

}  // namespace

void LogFailure(std::string_view what, std::string_view detail) {
  const std::lock_guard lock(logMutex);
  recent.push_back(GbText(what) + ": " + GbText(detail));
  // The 33rd entry pushes out the oldest one at the front.
  if (recent.size() > 32) recent.erase(recent.begin());
}

void SetDiagnosticLogPath(const GbText&) {}

std::vector<GbText> RecentFailures() {
  const std::lock_guard lock(logMutex);
  return recent;
}

}  // namespace quillo
