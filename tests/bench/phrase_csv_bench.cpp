// A group of 100,000 entries through a CSV file each way: the export (the store read whole, the
// file made and written) and the import (the file read and checked, a new store written).
#include <benchmark/benchmark.h>

#include <random>

#include "../support/temp_folder.h"
#include "sample_text.h"
#include "core/storage/file.h"
#include "phrases/entry_text.h"
#include "phrases/group_store.h"
#include "phrases/phrase_csv.h"

namespace quillo {
namespace {

using testing::ChineseText;

constexpr char kPassword[] = "317mqk9";
constexpr int kEntries = 100'000;

// Comments of 20-60 bytes; contents of 50-300 bytes, every tenth with quotes, a comma and a
// line break, as replies copied from a document hold them.
std::vector<PhraseEntry> SampleEntries() {
  std::mt19937 random(7);
  std::vector<PhraseEntry> entries;
  entries.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    GbText content = ChineseText(random, 50 + random() % 251);
    if (i % 10 == 0) content += "\r\n\"引号\", 逗号";
    entries.push_back({0, kTextReply, ChineseText(random, 20 + random() % 41), std::move(content)});
  }
  return entries;
}

struct Fixture {
  testing::TempFolder folder;
  GbText store = folder.Path() + "\\Data.edb";
  GbText csv = folder.Path() + "\\group.csv";
  std::vector<PhraseEntry> entries = SampleEntries();
  bool ready = ReplaceGroupStore(store, kPassword, entries) &&
               WriteFileAtomically(csv, WritePhraseCsv("聊 天", entries));
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void BM_ExportGroup_100k(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the samples");
  const GbText out = files.folder.Path() + "\\out.csv";
  for (auto _ : state) {
    GroupStore store(nullptr, files.store, kPassword, true);
    std::optional<std::vector<PhraseEntry>> entries = store ? store.ReadAllEntries() : std::nullopt;
    if (!entries || entries->size() != kEntries) return state.SkipWithError("short read");
    if (!WriteFileAtomically(out, WritePhraseCsv("聊 天", *entries))) return state.SkipWithError("not written");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ExportGroup_100k)->Unit(benchmark::kMillisecond);

void BM_ImportGroup_100k(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the samples");
  const GbText target = files.folder.Path() + "\\Data2.edb";
  for (auto _ : state) {
    const std::optional<std::string> bytes = ReadWholeFile(files.csv);
    const CsvImport import = ReadPhraseCsv(bytes.value_or(""));
    if (import.entries.size() != kEntries) return state.SkipWithError("not read whole");
    if (!ReplaceGroupStore(target, kPassword, import.entries)) return state.SkipWithError("not stored");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ImportGroup_100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
