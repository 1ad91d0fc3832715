#include "core/storage/diagnostic_log.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "core/storage/file.h"

namespace quillo {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kKeptBytes = kDiagnosticLogBytes / 2;
constexpr std::size_t kRecentLines = 20;
// However long a system message or a path gets, one failure stays one readable line.
constexpr std::size_t kLongestLine = 1024;

struct LogState {
  std::mutex mutex;
  GbText path;
  std::string pending;  // whole lines logged while there is no path
  std::deque<GbText> recent;
};

LogState& State() {
  static LogState state;
  return state;
}

// Set while this thread writes the log. The file layer reports its own failures here: those
// are dropped, so a log that cannot be written neither recurses nor waits on its own lock.
thread_local bool writingLog = false;

class WritingLog {
 public:
  WritingLog() { writingLog = true; }
  ~WritingLog() { writingLog = false; }
  WritingLog(const WritingLog&) = delete;
  WritingLog& operator=(const WritingLog&) = delete;
};

std::tm LocalTime(std::time_t time) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  return local;
}

GbText TimeStamp() {
  const std::tm local = LocalTime(std::time(nullptr));
  char stamp[32];
  return GbText(stamp, std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local));
}

// CR and LF never occur inside a GB18030 character, so replacing them keeps the text whole.
void AppendOnOneLine(GbText& line, std::string_view text) {
  const std::size_t start = line.size();
  line += text;
  std::replace_if(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(),
                  [](char c) { return c == '\r' || c == '\n'; }, ' ');
  while (line.size() > start && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

GbText FailureLine(std::string_view what, std::string_view detail) {
  GbText line = TimeStamp() + " ";
  AppendOnOneLine(line, what);
  if (!detail.empty()) {
    line += ": ";
    AppendOnOneLine(line, detail);
  }
  return CutToBytes(line, kLongestLine);
}

// The newest whole lines of `log` that fit in `budget` bytes.
std::string_view NewestLines(std::string_view log, std::size_t budget) {
  if (log.size() <= budget) return log;
  // Lines start after an LF; the one just before the budget's window may start it.
  const std::size_t lineEnd = log.find('\n', log.size() - budget - 1);
  return lineEnd == std::string_view::npos ? std::string_view() : log.substr(lineEnd + 1);
}

// What is kept when appending `lines` to `log` would pass the bound: the newest lines of both
// that fill half of it, the appended ones first of all. `log` may be the end of a longer log
// that begins inside a line: longer than half the bound, it never keeps its first line.
std::string NewestHalf(std::string_view log, std::string_view lines) {
  if (lines.size() >= kKeptBytes) return std::string(NewestLines(lines, kKeptBytes));
  return std::string(NewestLines(log, kKeptBytes - lines.size())).append(lines);
}

// Appends whole lines to the file in place. A write that would pass the bound rewrites the file
// with its newest lines instead, reading only as much of its end as can be kept.
void AppendToFile(const GbText& path, std::string_view lines) {
  std::optional<File> file = File::Open(path, FileMode::kReadWrite);
  if (!file) file = File::Open(path, FileMode::kCreateNew);
  if (!file) return;
  const std::optional<std::uint64_t> size = file->Size();
  if (!size) return;
  if (*size + lines.size() <= kDiagnosticLogBytes) {
    file->WriteAt(*size, lines.data(), lines.size());
    return;
  }
  const std::uint64_t endStart = *size > kKeptBytes + 1 ? *size - kKeptBytes - 1 : 0;
  std::string end(static_cast<std::size_t>(*size - endStart), '\0');
  if (!file->ReadAt(endStart, end.data(), end.size())) end.clear();
  file->Close();
  WriteFileAtomically(path, NewestHalf(end, lines));
}

}  // namespace

void LogFailure(std::string_view what, std::string_view detail) {
  if (writingLog) return;
  try {
    const GbText line = FailureLine(what, detail);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.recent.push_back(line);
    if (state.recent.size() > kRecentLines) state.recent.pop_front();
    if (state.path.empty()) {
      const GbText withEnd = line + kLineEnd;
      if (state.pending.size() + withEnd.size() <= kDiagnosticLogBytes) {
        state.pending += withEnd;
      } else {
        state.pending = NewestHalf(state.pending, withEnd);
      }
      return;
    }
    WritingLog writing;
    AppendToFile(state.path, line + kLineEnd);
  } catch (...) {
    // Out of memory, most likely: a failure that cannot be recorded is dropped.
  }
}

void LogCurrentFailure(std::string_view what) noexcept {
  try {
    throw;
  } catch (const std::exception& failure) {
    LogFailure(what, failure.what());
  } catch (...) {
    LogFailure(what, "unknown failure");
  }
}

void SetDiagnosticLogPath(const GbText& path) {
  try {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.path = path;
    if (path.empty() || state.pending.empty()) return;
    WritingLog writing;
    AppendToFile(path, state.pending);
    state.pending.clear();
  } catch (...) {
    // The lines kept so far stay in memory.
  }
}

std::vector<GbText> RecentFailures() {
  try {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return {state.recent.begin(), state.recent.end()};
  } catch (...) {
    return {};
  }
}

}  // namespace quillo
