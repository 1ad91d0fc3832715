// The file layer and the record store where Windows file systems refuse operations: a scanner
// holding a new file for a moment, a rename that refuses an open target.
#include <gtest/gtest.h>

#include <chrono>

#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "core/storage/settings_file.h"
#include "platform/posix/file_fault.h"

namespace quillo {
namespace {

class FileFaultTest : public ::testing::Test {
 protected:
  void TearDown() override {
    HoldFilesBusyFor(0);
    RefuseRenamingOverOpenFiles(false);
  }
  GbText PathOf(const char* name) const { return folder_.Path() + "\\" + name; }

  // A phrase store whose record 1 is rewritten `commits` times with a 4 KB content: the space
  // each commit leaves behind soon calls for a compaction.
  static bool RewriteRecordOne(RecordStore& store, int commits) {
    for (int i = 0; i < commits; ++i) {
      const Record record{0, 0, "注释", std::string(4096, static_cast<char>('a' + i % 26))};
      if (!store.GoTo(1) || !store.Modify(record)) return false;
    }
    return true;
  }
  std::optional<RecordStore> NewStore() {
    const GbText path = PathOf("Data.edb");
    EXPECT_TRUE(RecordStore::Create(path, PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(path, false, "");
    EXPECT_TRUE(store && store->Append({0, 0, "注释", "内容"}));
    return store;
  }

  testing::TempFolder folder_;
};

TEST_F(FileFaultTest, FilesHeldBusyForAFewHundredMillisecondsAreWaitedFor) {
  const GbText path = PathOf("Set up.ini");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  struct Case {
    int busyMs;
    bool written;
  };
  for (const Case c : {Case{300, true}, Case{2000, false}}) {
    SCOPED_TRACE(c.busyMs);
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    HoldFilesBusyFor(c.busyMs);
    EXPECT_EQ(WriteFileAtomically(path, "new"), c.written);
    HoldFilesBusyFor(0);
    EXPECT_EQ(ReadWholeFile(path), c.written ? "new" : "old");
  }
  HoldFilesBusyFor(300);
  EXPECT_TRUE(SettingsFile(path).WriteSetting("基本配置", "名称", "小李"));
  HoldFilesBusyFor(300);
  EXPECT_TRUE(DeleteFileAt(path));
}

TEST_F(FileFaultTest, AStoreCompactsWhereARenameRefusesAnOpenTarget) {
  std::optional<RecordStore> store = NewStore();
  ASSERT_TRUE(store);
  RefuseRenamingOverOpenFiles(true);
  ASSERT_TRUE(RewriteRecordOne(*store, 5));
  const std::uint64_t grown = ReadWholeFile(PathOf("Data.edb"))->size();

  EXPECT_TRUE(store->Compact());

  EXPECT_LT(ReadWholeFile(PathOf("Data.edb"))->size(), grown);
  ASSERT_TRUE(store->GoTo(1) && store->Modify({0, 0, "注释", "之后"}));
  std::optional<RecordStore> reader = RecordStore::Open(PathOf("Data.edb"), true, "");
  ASSERT_TRUE(reader && reader->GoTo(1));
  EXPECT_EQ(reader->ReadBytes(4), "之后");
}

TEST_F(FileFaultTest, AfterAFailedCompactionTheNextTryWaitsForMoreGarbage) {
  std::optional<RecordStore> store = NewStore();
  ASSERT_TRUE(store);
  RefuseRenamingOverOpenFiles(true);
  // Another program keeps the store open: every compaction's rename fails.
  std::optional<File> other = File::Open(PathOf("Data.edb"), FileMode::kRead);
  ASSERT_TRUE(other);
  const long before = RenamesTried();

  ASSERT_TRUE(RewriteRecordOne(*store, 200));

  // 800 KB of garbage past the 64 KB threshold: tries at 64, 128, 256 and 512 KB or so, not
  // one per commit.
  EXPECT_GE(RenamesTried() - before, 1);
  EXPECT_LE(RenamesTried() - before, 6);
  other.reset();
  ASSERT_TRUE(store->GoTo(1));
  EXPECT_EQ(store->ReadBytes(4), std::string(4096, static_cast<char>('a' + 199 % 26)));
}

}  // namespace
}  // namespace quillo
