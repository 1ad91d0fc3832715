// Record-store speed: loading a whole store (against SQLite reading the same rows), a durable
// edit, what a click on an entry costs (open, go to, read the content, close), and what a
// crafted store claiming millions of records costs the list fill.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

#include "../support/crafted_store.h"
#include "../support/temp_folder.h"
#include "sample_text.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "core/storage/store_format.h"

namespace quillo {
namespace {

constexpr char kPassword[] = "317mqk9";

using testing::ChineseText;

// Rows like a real phrase group: comments of 20-60 bytes, contents of 50-300 bytes.
std::vector<Record> PhraseRows(int count) {
  std::mt19937 random(42);
  std::vector<Record> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    rows.push_back(
        {static_cast<std::int32_t>(random() % 2), static_cast<std::int32_t>(random() % 5),
         ChineseText(random, 20 + random() % 41), ChineseText(random, 50 + random() % 251)});
  }
  return rows;
}

// Lays out a store holding `rows` as a freshly rewritten file would be, then sets the password
// through the store itself: appending 100,000 records one durable write at a time would take
// minutes.
bool WriteStore(const GbText& path, const std::vector<Record>& rows) {
  testing::StoreLayout layout;
  store::Meta meta;
  meta.sequence = 1;
  meta.schema = layout.Add(store::EncodeSchema(PhraseTableFields()));
  std::vector<store::IndexEntry> entries;
  for (const Record& row : rows) entries.push_back({layout.Add(store::EncodeRecord(row)), false});
  std::vector<store::Extent> pages;
  for (std::size_t first = 0; first < entries.size(); first += store::kPageRecords) {
    std::string page;
    store::AppendEntries(entries.data() + first,
                         std::min<std::size_t>(store::kPageRecords, entries.size() - first), page);
    pages.push_back(layout.Add(page));
  }
  meta.directory = layout.Add(store::EncodeExtents(pages));
  meta.recordCount = static_cast<std::uint32_t>(rows.size());
  const std::string bytes = layout.Finish(meta);
  if (!WriteFileAtomically(path, bytes)) return false;
  std::optional<RecordStore> opened = RecordStore::Open(path, false, "");
  return opened && opened->SetPassword(kPassword);
}

bool WriteSqlite(const std::string& path, const std::vector<Record>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "CREATE TABLE SJ (a INTEGER, b INTEGER, c TEXT, d BLOB); BEGIN", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO SJ VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
  for (const Record& row : rows) {
    const std::string& comment = std::get<std::string>(row[2]);
    const std::string& content = std::get<std::string>(row[3]);
    sqlite3_bind_int(insert, 1, std::get<std::int32_t>(row[0]));
    sqlite3_bind_int(insert, 2, std::get<std::int32_t>(row[1]));
    sqlite3_bind_text(insert, 3, comment.data(), static_cast<int>(comment.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 4, content.data(), static_cast<int>(content.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return committed;
}

struct Fixture {
  testing::TempFolder folder;
  GbText large = folder.Path() + "\\Data.edb";    // 100,000 records
  GbText medium = folder.Path() + "\\Data2.edb";  // 10,000 records
  std::string sqlite = folder.Path() + "/Data.sqlite";
  std::vector<Record> rows = PhraseRows(100'000);
  bool ready = WriteStore(large, rows) && WriteSqlite(sqlite, rows) &&
               WriteStore(medium, std::vector<Record>(rows.begin(), rows.begin() + 10'000));
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

// A list row as the list fill keeps it; both sides copy into the same rows.
struct Row {
  std::int32_t missing;
  std::int32_t kind;
  std::string comment;
  std::string content;
};

void BM_LoadAllRecords_RecordStore(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the store");
  for (auto _ : state) {
    std::optional<RecordStore> store = RecordStore::Open(files.large, true, kPassword);
    std::vector<Row> rows;
    bool read = store && store->ForEachRecord([&](int, const Record& record) {
      rows.push_back({std::get<std::int32_t>(record[0]), std::get<std::int32_t>(record[1]),
                      std::get<std::string>(record[2]), std::get<std::string>(record[3])});
    });
    if (!read || rows.size() != files.rows.size()) return state.SkipWithError("short read");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * files.rows.size());
}
BENCHMARK(BM_LoadAllRecords_RecordStore)->Unit(benchmark::kMillisecond);

void BM_LoadAllRecords_Sqlite(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the database");
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(files.sqlite.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT a, b, c, d FROM SJ", -1, &select, nullptr);
    std::vector<Row> rows;
    while (sqlite3_step(select) == SQLITE_ROW) {
      const char* comment = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      int commentBytes = sqlite3_column_bytes(select, 2);
      const char* content = static_cast<const char*>(sqlite3_column_blob(select, 3));
      int contentBytes = sqlite3_column_bytes(select, 3);
      rows.push_back({sqlite3_column_int(select, 0), sqlite3_column_int(select, 1),
                      std::string(comment, commentBytes), std::string(content, contentBytes)});
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (rows.size() != files.rows.size()) return state.SkipWithError("short read");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * files.rows.size());
}
BENCHMARK(BM_LoadAllRecords_Sqlite)->Unit(benchmark::kMillisecond);

// The same load into the store's generic records.
void BM_ReadAll_RecordStore(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the store");
  for (auto _ : state) {
    std::optional<RecordStore> store = RecordStore::Open(files.large, true, kPassword);
    std::optional<std::vector<Record>> records = store->ReadAll();
    if (!records || records->size() != files.rows.size()) return state.SkipWithError("short read");
    benchmark::DoNotOptimize(records->data());
  }
  state.SetItemsProcessed(state.iterations() * files.rows.size());
}
BENCHMARK(BM_ReadAll_RecordStore)->Unit(benchmark::kMillisecond);

// One durable edit of a 10,000-record store as the editor makes it: open, write, close.
void BM_DurableModify_10k(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the store");
  std::mt19937 random(1);
  for (auto _ : state) {
    std::optional<RecordStore> store = RecordStore::Open(files.medium, false, kPassword);
    if (!store || !store->GoTo(1 + random() % 10'000) ||
        !store->Modify(files.rows[random() % files.rows.size()])) {
      return state.SkipWithError("modify failed");
    }
  }
}
BENCHMARK(BM_DurableModify_10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DurableAppend_10k(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the store");
  std::mt19937 random(2);
  for (auto _ : state) {
    std::optional<RecordStore> store = RecordStore::Open(files.medium, false, kPassword);
    if (!store || !store->Append(files.rows[random() % files.rows.size()])) {
      return state.SkipWithError("append failed");
    }
  }
}
BENCHMARK(BM_DurableAppend_10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on an entry: open the group's store read-only, go to the record, read its content.
void BM_ClickReadsOneRecord_100k(benchmark::State& state) {
  Fixture& files = Files();
  if (!files.ready) return state.SkipWithError("could not write the store");
  std::mt19937 random(3);
  for (auto _ : state) {
    std::optional<RecordStore> store = RecordStore::Open(files.large, true, kPassword);
    if (!store || !store->GoTo(1 + random() % 100'000)) return state.SkipWithError("read failed");
    benchmark::DoNotOptimize(store->ReadBytes(4));
  }
}
BENCHMARK(BM_ClickReadsOneRecord_100k)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the list fill does with a crafted store: open, hand over every record in one pass, and
// read the records past a failed one one at a time. `rows` counts the records read. A 250 KB
// file claiming four million records, its index pages and records all sharing bytes, is refused
// at once; a 4.8 MB file whose 100,000 records all name one 3.2 MB record opens.
void ListFillOfCraftedStore(benchmark::State& state, std::uint32_t records, testing::Claim claim) {
  testing::TempFolder folder;
  const GbText path = folder.Path() + "\\Crafted.edb";
  if (!WriteFileAtomically(path, testing::StoreClaimingRecords(records, claim))) {
    return state.SkipWithError("could not write the store");
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    std::optional<RecordStore> store = RecordStore::Open(path, true, kPassword);
    if (!store) continue;
    int handed = 0;
    store->ForEachRecord([&](int, const Record&) { ++handed; });
    for (int number = handed + 1; number <= store->RecordCount(); ++number) {
      handed += store->GoTo(number) ? 1 : 0;
    }
    rows += handed;
  }
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows),
                                              benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(ListFillOfCraftedStore, SharedPagesClaiming4M, 4'000'000,
                  testing::Claim::kSharedPagesAndRecord)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ListFillOfCraftedStore, OneLargeRecord100k, 100'000,
                  testing::Claim::kOneLargeRecord)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo
