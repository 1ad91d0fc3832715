// What a text delivery costs beyond its scripted waits (30 + 30 + 30 + 50 ms): the clipboard
// snapshot and restore, opening a group store of 10,000 entries, reading one, the paste and
// send. The headless clock is virtual, so the time measured here is only that real work.
#include <benchmark/benchmark.h>

#include <memory>

#include "../support/phrase_data.h"
#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

constexpr int kEntries = 10000;
constexpr WindowRef kChatWindow = 0x5000;

std::vector<PhraseEntry> Replies() {
  std::vector<PhraseEntry> entries;
  entries.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    entries.push_back(testing::Entry(0, "您好，这是第" + std::to_string(i) + "条回复。\r\n请稍等，马上为您处理～"));
  }
  return entries;
}

void BM_TextDeliveryBeyondItsWaits(benchmark::State& state) {
  testing::TempFolder temp;
  HeadlessSystem system(temp.Path());
  testing::MakeDataFolderIn(temp.Path());
  if (!testing::WriteGroupStore(testing::StorePathIn(temp.Path(), 1), Replies())) {
    state.SkipWithError("the group store could not be written");
    return;
  }
  testing::Program program(system);
  if (!program.Start()) {
    state.SkipWithError("the program did not start");
    return;
  }
  Application& app = *program.app;
  program.backend.Click("选择框_Enter键");
  system.windowClasses[kChatWindow] = "TXGuiFoundation";
  system.chat.window = kChatWindow;
  system.foreground = kChatWindow;
  // A browser copy on the clipboard: text formats and registered ones.
  system.clipboard.Put({{.standard = StandardFormat::kUnicodeText, .bytes = std::string("h\0i\0\0\0", 6)},
                        {.standard = StandardFormat::kText, .bytes = std::string("hi\0", 3)},
                        {.name = "HTML Format", .bytes = std::string(2000, 'x')},
                        {.id = 16, .bytes = std::string("\x04\x08\0\0", 4)}});
  const ControlId list = app.phrases.Group(1).list;
  int row = 0;
  std::uint64_t virtualMs = 0;
  for (auto _ : state) {
    const std::uint64_t start = program.desktop.loop.TickCount();
    // As a click does: the entry is read from its store, then delivered.
    if (const std::optional<EntryRef> entry = app.delivery.StoredEntryAt(1, row)) {
      app.delivery.DeliverEntry(*entry);
    }
    virtualMs = program.desktop.loop.TickCount() - start;
    row = (row + 997) % kEntries;
    if (system.chat.sent.size() >= 1024) {
      system.chat.sent.clear();
      system.chat.offeredAtPaste.clear();
    }
  }
  state.counters["scripted_waits_ms"] = static_cast<double>(virtualMs);
  state.counters["rows"] = static_cast<double>(program.widgets.Get(list).rows.size());
}
BENCHMARK(BM_TextDeliveryBeyondItsWaits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
