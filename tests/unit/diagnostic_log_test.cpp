/*
 * Exercises the process-wide diagnostic log. LogFailure and LogCurrentFailure write time-stamped
 * lines, ended by CR LF, to the file that SetDiagnosticLogPath names. They keep the last few lines
 * for RecentFailures, hold lines logged before any path is set until one is, and keep the file
 * within kDiagnosticLogBytes by cutting it to its newest half. The fixture gives each test a fresh
 * file in a temporary folder. The helpers split a log into lines, strip the 19-byte stamp, and
 * build lines of exact byte lengths so the bound can be met precisely.
 */
#include "core/storage/diagnostic_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"
#include "core/storage/file.h"

namespace quillo {
namespace {

constexpr std::size_t kStampBytes = 19;  // "2024-05-01 12:34:56"

// The log is process-wide: each test starts on a file of its own, after lines that earlier
// code left in memory have gone to a file of no interest.
class DiagnosticLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDiagnosticLogPath(folder_.Path() + "\\earlier.txt");
    SetDiagnosticLogPath(path_);
  }
  // Clearing the path before the temporary folder is removed sends any later logging to memory
  // instead of into a folder being deleted.
  void TearDown() override { SetDiagnosticLogPath(""); }

  // A missing file reads as "<no file>", so a comparison that expected content fails visibly.
  std::string Content() const { return ReadWholeFile(path_).value_or("<no file>"); }

  testing::TempFolder folder_;
  const GbText path_ = folder_.Path() + kDiagnosticLogFileName;
  // Drops the first character of the file name, the separator path_ relies on, and joins with '/'
  // so stat can reach the same file through the host's own path.
  const std::string hostPath_ = folder_.Path() + "/" + GbToUtf8(kDiagnosticLogFileName + 1);
};

// The lines of a log, each without its CR LF; a last line without one is kept as it is.
std::vector<std::string> LinesOf(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find("\r\n", start);
    if (end == std::string::npos) {
      // The marker makes a final line without its CR LF fail any comparison against an expected
      // line.
      lines.push_back(log.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(log.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A line's text after its time stamp; "<no stamp>" when it does not start with one.
std::string AfterStamp(const std::string& line) {
  int year, month, day, hour, minute, second;
  char rest;
  // The character right after the seconds must be a space, and the line must be longer than the
  // stamp; substr then skips the stamp and that space.
  if (line.size() <= kStampBytes ||
      std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                  &second, &rest) != 7 ||
      rest != ' ') {
    return "<no stamp>";
  }
  return line.substr(kStampBytes + 1);
}

std::string Numbered(const char* prefix, std::size_t number) {
  return std::string(prefix).append(std::to_string(number));
}

// A log line of exactly `bytes` bytes with its CR LF, saying `what`.
std::string PaddedWhat(const std::string& what, std::size_t bytes) {
  // The stamp (19), its space (1) and the CR LF (2) are counted, so for PaddedWhat("n0", 500)
  // there are 476 dots. The caller must ask for more than 22 bytes plus the text.
  return what + std::string(bytes - kStampBytes - 1 - what.size() - 2, '.');
}

std::size_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0, resident = 0;
  if (statm != nullptr) {
    // The second number in statm is the resident page count; on a read failure it stays zero.
    if (std::fscanf(statm, "%lu %lu", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  // Zero when stat fails; the test compares inodes to tell appending in place from replacing the
  // file.
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(DiagnosticLogTest, EachFailureIsOneStampedLineWithWhatWasTriedAndWhy) {
  struct Case {
    const char* what;
    std::string attempted, detail, expected;
  };
  const Case cases[] = {
      {"what and the system's text", "写入注册表 HKCU\\Software\\Quillo", "拒绝访问。",
       "写入注册表 HKCU\\Software\\Quillo: 拒绝访问。"},
      {"no detail, no separator", "打开剪贴板", "", "打开剪贴板"},
      {"the system's closing line break is dropped", "重命名文件", "拒绝访问。 (5)\r\n",
       "重命名文件: 拒绝访问。 (5)"},
      {"line breaks inside become spaces", "two\r\nlines", "x\ny\rz", "two  lines: x y z"},
  };
  // All cases are logged in order, so the file's lines follow the table's order.
  for (const Case& c : cases) LogFailure(c.attempted, c.detail);
  const std::string log = Content();
  const std::vector<std::string> lines = LinesOf(log);
  ASSERT_EQ(lines.size(), std::size(cases)) << log;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(AfterStamp(lines[i]), cases[i].expected) << cases[i].what;
  }
}

TEST_F(DiagnosticLogTest, AFailureCaughtWhereNoneMayLeaveIsLoggedWithItsMessage) {
  try {
    throw std::runtime_error("store closed");
  } catch (...) {
    // A standard exception contributes its what() text; anything else, such as the int thrown
    // below, is written as "unknown failure".
    LogCurrentFailure("工作线程");
  }
  try {
    throw 42;
  } catch (...) {
    LogCurrentFailure("界面线程任务");
  }
  const std::vector<std::string> lines = LinesOf(Content());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(AfterStamp(lines[0]), "工作线程: store closed");
  EXPECT_EQ(AfterStamp(lines[1]), "界面线程任务: unknown failure");
}

TEST_F(DiagnosticLogTest, TheStampIsTheLocalDateAndTime) {
  const std::string savedZone = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
  ::setenv("TZ", "CST-8", 1);  // eight hours east of UTC, whatever the host's zone
  ::tzset();
  const std::time_t before = std::time(nullptr);
  LogFailure("x");
  const std::time_t after = std::time(nullptr);
  savedZone.empty() ? ::unsetenv("TZ") : ::setenv("TZ", savedZone.c_str(), 1);
  ::tzset();

  std::tm stamp{};
  ASSERT_EQ(std::sscanf(Content().c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &stamp.tm_year, &stamp.tm_mon,
                        &stamp.tm_mday, &stamp.tm_hour, &stamp.tm_min, &stamp.tm_sec),
            6)
      << Content();
  stamp.tm_year -= 1900;
  stamp.tm_mon -= 1;
  // timegm reads the stamp as if it were UTC, so taking off eight hours gives the real moment,
  // which must fall between the two clock readings.
  const std::time_t shown = ::timegm(&stamp) - 8 * 3600;
  EXPECT_GE(shown, before);
  EXPECT_LE(shown, after);
}

TEST_F(DiagnosticLogTest, AVeryLongFailureStaysOneLineOfAtMostAKibibyteCutBetweenCharacters) {
  std::string detail;
  for (int i = 0; i < 1000; ++i) detail += "错";
  LogFailure("a", detail);
  const std::vector<std::string> lines = LinesOf(Content());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LE(lines[0].size(), 1024u);
  EXPECT_GT(lines[0].size(), 1000u);
  const std::string rest = AfterStamp(lines[0]);
  // After "a: " (three bytes), an even count of remaining bytes shows the cut fell between
  // two-byte characters, not inside one.
  ASSERT_EQ((rest.size() - 3) % 2, 0u) << "ends inside a character";
  EXPECT_EQ(rest.substr(rest.size() - 2), "错");
}

TEST_F(DiagnosticLogTest, FailuresBeforeAPathIsSetAreWrittenOnceItIs) {
  SetDiagnosticLogPath("");
  LogFailure("一");
  LogFailure("二", "原因");
  EXPECT_FALSE(PathExists(path_)) << "nothing is written without a path";
  const std::vector<GbText> recent = RecentFailures();
  ASSERT_GE(recent.size(), 2u);
  EXPECT_EQ(AfterStamp(recent[recent.size() - 2]), "一");
  EXPECT_EQ(AfterStamp(recent.back()), "二: 原因");

  // Setting a path writes the held lines first, so the file holds all three lines in logging
  // order.
  SetDiagnosticLogPath(path_);
  LogFailure("三");
  const std::vector<std::string> lines = LinesOf(Content());
  ASSERT_EQ(lines.size(), 3u) << Content();
  EXPECT_EQ(AfterStamp(lines[0]), "一");
  EXPECT_EQ(AfterStamp(lines[1]), "二: 原因");
  EXPECT_EQ(AfterStamp(lines[2]), "三");
}

TEST_F(DiagnosticLogTest, FailuresKeptInMemoryAreBoundedTheSameWay) {
  SetDiagnosticLogPath("");
  constexpr int kLines = 1000;  // 1000 lines of 500 bytes: almost twice the bound
  for (int i = 0; i < kLines; ++i) LogFailure(PaddedWhat(Numbered("n", i), 500));
  SetDiagnosticLogPath(path_);
  const std::string log = Content();
  // The held lines come out within the bound but no more than one 500-byte line short of half of
  // it, and the oldest partial line is dropped rather than cut.
  EXPECT_LE(log.size(), kDiagnosticLogBytes);
  EXPECT_GE(log.size(), kDiagnosticLogBytes / 2 - 500);
  const std::vector<std::string> lines = LinesOf(log);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(AfterStamp(lines.front()).substr(0, 1), "n") << "starts with a whole line";
  EXPECT_EQ(AfterStamp(lines.back()), PaddedWhat(Numbered("n", kLines - 1), 500));
}

TEST_F(DiagnosticLogTest, AFloodOfFailuresWithoutAPathHoldsLittleMemory) {
  SetDiagnosticLogPath("");
  const std::size_t before = ResidentBytes();
  const std::string what = PaddedWhat("flood", 500);
  for (int i = 0; i < 100'000; ++i) LogFailure(what);  // 50 MB of lines
  // Far less than the 50 MB logged may stay resident, showing the in-memory hold is bounded.
  EXPECT_LT(ResidentBytes(), before + 16 * 1024 * 1024);
}

TEST_F(DiagnosticLogTest, LinesAreAppendedInPlaceUpToTheBoundThenTheNewestHalfIsKept) {
  // Earlier lines of exactly 1000 bytes fill the file to one short line below the bound.
  constexpr std::size_t kLineBytes = 1000;
  // With this many 1000-byte lines, the file stops exactly kDiagnosticLogBytes % 1000 bytes short
  // of the bound.
  const std::size_t earlierLines = kDiagnosticLogBytes / kLineBytes;
  std::string earlier;
  for (std::size_t i = 0; i < earlierLines; ++i) {
    earlier += "2024-05-01 12:34:56 " + PaddedWhat(Numbered("e", i), kLineBytes) + "\r\n";
  }
  ASSERT_TRUE(WriteFileAtomically(path_, earlier));
  const ino_t file = InodeOf(hostPath_);

  // The line that reaches the bound exactly still fits.
  const std::size_t toTheBound = kDiagnosticLogBytes - earlier.size();
  LogFailure(PaddedWhat("exact", toTheBound));
  std::string log = Content();
  ASSERT_EQ(log.size(), kDiagnosticLogBytes);
  EXPECT_EQ(log.substr(0, earlier.size()), earlier);
  // The inode is unchanged, so the line went into the same file rather than into a rewritten copy.
  EXPECT_EQ(InodeOf(hostPath_), file) << "appending writes into the same file";

  // The next line passes the bound. It is as long as makes whole lines fill exactly half the
  // bound, so the file must come out exactly that long.
  const std::string newest =
      PaddedWhat("newest", (kDiagnosticLogBytes / 2 - toTheBound) % kLineBytes);
  // Were the bound 10,500 bytes, toTheBound would be 500 and newest (5250 − 500) % 1000 = 750
  // bytes. Four earlier lines, exact and newest would then make exactly 5250 bytes.
  LogFailure(newest);
  log = Content();
  EXPECT_EQ(log.size(), kDiagnosticLogBytes / 2);
  const std::vector<std::string> lines = LinesOf(log);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(AfterStamp(lines.back()), newest);
  EXPECT_EQ(AfterStamp(lines[lines.size() - 2]), PaddedWhat("exact", toTheBound));
  // The oldest lines went; the rest follow each other without a gap, each one whole.
  const std::size_t firstKept = earlierLines - (lines.size() - 2);
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    EXPECT_EQ(AfterStamp(lines[i]), PaddedWhat(Numbered("e", firstKept + i), kLineBytes));
  }
}

TEST_F(DiagnosticLogTest, AnOversizedOrUnbrokenFileIsCutToItsNewestLines) {
  struct Case {
    const char* what;
    std::string earlier;
  };
  const Case cases[] = {
      {"a megabyte of lines", [] {
         std::string lines;
         while (lines.size() < 1024 * 1024) lines += "2024-05-01 12:34:56 old\r\n";
         return lines;
       }()},
      {"no line break at all", std::string(kDiagnosticLogBytes + 10, 'x')},
  };
  for (const Case& c : cases) {
    // Both files exceed the bound, so one more line forces a cut. Every line left must carry a
    // stamp, so neither a partial old line nor the unbroken run of 'x' survives.
    ASSERT_TRUE(WriteFileAtomically(path_, c.earlier));
    LogFailure("newest");
    const std::string log = Content();
    EXPECT_LE(log.size(), kDiagnosticLogBytes / 2) << c.what;
    const std::vector<std::string> lines = LinesOf(log);
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(AfterStamp(lines.back()), "newest") << c.what;
    for (const std::string& line : lines) EXPECT_NE(AfterStamp(line), "<no stamp>") << c.what;
  }
}

TEST_F(DiagnosticLogTest, ALogThatCannotBeWrittenIsIgnored) {
  // One path lies in a folder that does not exist, the other is the folder itself. Neither can be
  // written, yet the line still reaches memory, and no folder is created.
  for (const GbText& path : {folder_.Path() + "\\missing\\log.txt", folder_.Path()}) {
    SetDiagnosticLogPath(path);
    LogFailure("lost");
    ASSERT_FALSE(RecentFailures().empty());
    EXPECT_EQ(AfterStamp(RecentFailures().back()), "lost") << "still seen in memory";
  }
  EXPECT_FALSE(PathExists(folder_.Path() + "\\missing"));
}

TEST_F(DiagnosticLogTest, RecentFailuresHoldTheLastFewOldestFirst) {
  for (int i = 0; i < 100; ++i) LogFailure(Numbered("r", i));
  const std::vector<GbText> recent = RecentFailures();
  ASSERT_GE(recent.size(), 5u);
  ASSERT_LE(recent.size(), 50u) << "a few, not all";
  for (std::size_t i = 0; i < recent.size(); ++i) {
    // If 20 are kept, they are r80 to r99 in that order.
    EXPECT_EQ(AfterStamp(recent[i]), Numbered("r", 100 - recent.size() + i));
  }
}

TEST_F(DiagnosticLogTest, ThreadsLoggingAtOnceEachLeaveWholeLinesInTheirOrder) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 1000;  // 8000 short lines stay under the bound
  // Calls overlap only now and then on a busy machine: a few rounds make a race show.
  for (int round = 0; round < 5; ++round) {
    const GbText path = folder_.Path() + Numbered("\\round", round);
    SetDiagnosticLogPath(path);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t, &go] {
        while (!go) std::this_thread::yield();  // all start together
        for (int n = 0; n < kLinesEach; ++n) {
          LogFailure(Numbered("t", t) + " n" + std::to_string(n));
          // Reading the recent lines now and then makes reads overlap with other threads' writes.
          if (n % 50 == 0) RecentFailures();
        }
      });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();

    const std::vector<std::string> lines = LinesOf(ReadWholeFile(path).value_or(""));
    ASSERT_EQ(lines.size(), std::size_t{kThreads * kLinesEach}) << "round " << round;
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
      int t = -1, n = -1;
      char end;
      // Exactly two conversions means nothing follows the number, so no other line was spliced
      // into this one.
      ASSERT_EQ(std::sscanf(AfterStamp(line).c_str(), "t%d n%d%c", &t, &n, &end), 2) << line;
      ASSERT_TRUE(t >= 0 && t < kThreads) << line;
      // Per thread the numbers must run 0, 1, 2 and so on without a gap, so a lost, repeated or
      // reordered line fails here.
      ASSERT_EQ(n, next[t]++) << line;
    }
  }
}

}  // namespace
}  // namespace quillo
