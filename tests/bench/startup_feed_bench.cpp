// Start-up at 100,000 entries in each of the three groups: from the window's creation until the
// three lists are filled and the search index holds every group, with the CPU time of all the
// process's threads and the bytes it read from files meanwhile, beside the stores' size.
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "../support/phrase_data.h"
#include "../support/program.h"
#include "../support/temp_folder.h"
#include "core/storage/settings_file.h"
#include "sample_text.h"

namespace quillo {
namespace {

constexpr int kEntriesPerGroup = 100'000;

// Bytes read from files by this process so far (Linux), 0 when that is not known.
double BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// A data folder whose three groups are enabled and hold 100,000 entries each.
double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Stores {
  testing::TempFolder temp;
  double storeBytes = 0;
  bool written = [this] {
    testing::MakeDataFolderIn(temp.Path());
    SettingsFile settings(testing::DataFolderIn(temp.Path()) + "\\Set up.ini");
    settings.WriteSetting("分组配置", "分组一", "1|聊 天|");
    settings.WriteSetting("分组配置", "分组二", "1|售 前|");
    settings.WriteSetting("分组配置", "分组三", "1|售 后|");
    std::mt19937 random(7);
    for (int group = 1; group <= 3; ++group) {
      std::vector<PhraseEntry> entries;
      entries.reserve(kEntriesPerGroup);
      for (int i = 0; i < kEntriesPerGroup; ++i) {
        entries.push_back({0, 0, testing::ChineseText(random, 20), testing::ChineseText(random, 80)});
      }
      const GbText path = testing::StorePathIn(temp.Path(), group);
      if (!testing::WriteGroupStore(path, entries)) return false;
      if (const std::optional<FileStamp> stamp = StampOf(path)) storeBytes += static_cast<double>(stamp->size);
    }
    return true;
  }();
};

void BM_StartupFillsListsAndIndex_300k(benchmark::State& state) {
  static const Stores stores;
  if (!stores.written) {
    state.SkipWithError("the group stores could not be written");
    return;
  }
  double read = 0, cpuMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessSystem system(stores.temp.Path());
    auto program = std::make_unique<testing::Program>(system);
    const double readBefore = BytesRead();
    const double cpuBefore = ProcessCpuMs();
    state.ResumeTiming();
    program->app->OnCreated();
    // The list fill, the index builds it hands on, and anything they hand on in turn.
    for (int round = 0; round < 4; ++round) program->desktop.loop.JoinWorkers();
    state.PauseTiming();
    read = BytesRead() - readBefore;
    cpuMs += ProcessCpuMs() - cpuBefore;
    program.reset();
    state.ResumeTiming();
  }
  state.counters["read_MB"] = read / 1e6;
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
  state.counters["stores_MB"] = stores.storeBytes / 1e6;
}
BENCHMARK(BM_StartupFillsListsAndIndex_300k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace quillo
