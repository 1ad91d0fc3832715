// Backup and restore of a full data folder (three 10,000-entry stores, twelve pictures, the
// settings and the help file) beside Info-ZIP's zip -6 and unzip on the same files. The ratios
// are reported as counters: time_ratio = ours / zip's, size_ratio = our archive / zip's.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "../support/temp_folder.h"
#include "sample_text.h"
#include "core/storage/file.h"
#include "core/storage/file_tree.h"
#include "core/text/help_text.h"
#include "core/storage/record_store.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"

namespace quillo {
namespace {

using testing::ChineseText;

// A data folder as a heavy user has it; made once per process.
const GbText& SampleDataFolder() {
  // Both statics live until the process exits, so every benchmark shares one folder, built by the
  // lambda on the first call only.
  static testing::TempFolder temp;
  static const GbText folder = [] {
    const GbText path = temp.Path() + "\\Quillo数据";
    CreateFolder(path);
    // The fixed seed makes the folder's contents the same on every run.
    std::mt19937 random(7);
    for (const char* name : {"\\Data.edb", "\\Data2.edb", "\\Data3.edb"}) {
      std::vector<Record> rows;
      for (int i = 0; i < 10000; ++i) {
        // Each row has a zero, a kind from 0 to 4, a comment of 20 to 60 and a content of 50 to
        // 300. For example, random() % 41 spans 0 to 40, and adding 20 gives 20 to 60.
        rows.push_back({0, static_cast<std::int32_t>(random() % 5), ChineseText(random, 20 + random() % 41),
                        ChineseText(random, 50 + random() % 251)});
      }
      RecordStore::Create(path + name, PhraseTableFields());
      // The store is created, then opened writable with an empty password, and all 10,000 rows are
      // appended in one call.
      RecordStore::Open(path + name, false, "")->AppendAll(rows);
    }
    RecordStore::Create(path + "\\Icon.edb", EmoticonTableFields());
    std::optional<RecordStore> icons = RecordStore::Open(path + "\\Icon.edb", false, "");
    // Slots 1 to 12 each get a picture of 20,000 to 59,999 bytes.
    for (int slot = 1; slot <= 12; ++slot) {
      // Pictures are compressed already: random bytes stand for them.
      std::string picture(20000 + random() % 40000, '\0');
      for (char& byte : picture) byte = static_cast<char>(random());
      icons->Append({slot, std::string("gif"), picture});
    }
    WriteFileAtomically(path + "\\Set up.ini", "[界面设置]\r\n主题色=蓝\r\n");
    WriteFileAtomically(path + "\\使用说明.TXT", BuiltInHelpText());
    return path;
  }();
  return folder;
}

// Elapsed seconds are measured on the steady clock, so a change of the wall clock cannot disturb
// them.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The host's name of a folder of ours: "\" becomes "/", the text UTF-8.
std::string NativeFolder(const GbText& folder) {
  // The host's shell and tools take UTF-8 with forward slashes, not GB text with backslashes.
  std::string native = GbToUtf8(folder);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

// Success requires a normal exit with status 0. A signal or any nonzero exit counts as failure.
bool Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BackupAgainstZip6(benchmark::State& state) {
  const GbText& folder = SampleDataFolder();
  testing::TempFolder out;
  const std::string ours = out.Path() + "/ours.oO";
  const std::string theirs = out.Path() + "/theirs.zip";
  // zip runs from inside the data folder on ".", so its archive holds relative paths just as ours
  // does.
  const std::string zip = "cd '" + NativeFolder(folder) + "' && zip -q -6 -r '" + theirs + "' .";
  double oursSeconds = 0, zipSeconds = 0;
  std::uint64_t oursBytes = 0, zipBytes = 0;
  for (auto _ : state) {
    // Both archives are deleted before each round, so neither tool merely updates an archive left
    // by the round before.
    DeleteFileAt(ours);
    DeleteFileAt(theirs);
    oursSeconds += Seconds([&] {
      // A fixed timestamp is passed, so every round writes the same archive.
      if (CompressFolder(folder, ours, {2019, 9, 13, 15, 30, 45}, "") != BackupResult::kWritten) {
        state.SkipWithError("backup failed");
      }
    });
    zipSeconds += Seconds([&] {
      if (!Shell(zip)) state.SkipWithError("zip failed");
    });
    // The sizes are read after each round and overwritten, so the last round's sizes are reported.
    // A size that cannot be read counts as 0.
    oursBytes = File::Open(ours, FileMode::kRead)->Size().value_or(0);
    zipBytes = File::Open(theirs, FileMode::kRead)->Size().value_or(0);
  }
  // The ratios use the summed times: ours 0.6 s against zip's 0.4 s gives 1.5, meaning ours is
  // slower.
  state.counters["time_ratio"] = oursSeconds / zipSeconds;
  state.counters["size_ratio"] = static_cast<double>(oursBytes) / static_cast<double>(zipBytes);
  // Summed seconds divided by the iteration count give the average milliseconds per round.
  state.counters["ours_ms"] = 1000 * oursSeconds / state.iterations();
  state.counters["zip_ms"] = 1000 * zipSeconds / state.iterations();
  state.counters["archive_bytes"] = static_cast<double>(oursBytes);
}
// Three fixed iterations keep each run to a few full backups of the folder.
BENCHMARK(BM_BackupAgainstZip6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RestoreAgainstUnzip(benchmark::State& state) {
  const GbText& folder = SampleDataFolder();
  testing::TempFolder out;
  const std::string archive = out.Path() + "/backup.oO";
  // The archive is made once, outside the loop, so only restoring is timed.
  CompressFolder(folder, archive, {2019, 9, 13, 15, 30, 45}, "");
  const GbText target = out.Path() + "/data";
  const std::string unzipped = out.Path() + "/unzipped";
  double oursSeconds = 0, unzipSeconds = 0;
  for (auto _ : state) {
    // The target is removed and recreated before each round, so every restore starts from an empty
    // folder.
    DeleteFolderTree(target);
    CreateFolder(target);
    oursSeconds += Seconds([&] {
      // The check handed to RestoreArchive accepts a path only when it opens read-only as a record
      // store with an empty password.
      if (!RestoreArchive(archive, target, RestoreLimits{}, [](const GbText& path) {
            return RecordStore::Open(path, true, "").has_value();
          }).restored) {
        state.SkipWithError("restore failed");
      }
    });
    unzipSeconds += Seconds([&] {
      // -o lets unzip overwrite without asking, because its output folder is not cleared between
      // rounds the way the target is.
      if (!Shell("unzip -q -o '" + archive + "' -d '" + unzipped + "'")) state.SkipWithError("unzip failed");
    });
  }
  // The time ratio is ours / unzip's over all rounds; the restore benchmark reports no size ratio.
  state.counters["time_ratio"] = oursSeconds / unzipSeconds;
  state.counters["ours_ms"] = 1000 * oursSeconds / state.iterations();
  state.counters["unzip_ms"] = 1000 * unzipSeconds / state.iterations();
}
// Three iterations match the backup benchmark, so the two sets of ratios are comparable.
BENCHMARK(BM_RestoreAgainstUnzip)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quillo
