/*
 * Tests RecordStore, a password-protected file of typed records: it is created with a field list,
 * opened read-only or for writing with a password, moved through with GoTo and CurrentRecord, read
 * field by field or whole, and changed by Append, Modify, MarkDeleted with Purge, Exchange,
 * Compact and SetPassword. The first fixture builds stores in a temporary folder and reads them
 * back through fresh opens. The second builds one sound 300-record file once, then damages or
 * rewires copies of it through the store_format meta slots, page directory and index entries.
 * Every damaged case checks that opening fails or only the damaged records fail, and that no call
 * changes the file's bytes.
 */
#include "core/storage/record_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "../support/crafted_store.h"
#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/storage/store_format.h"

namespace quillo {
namespace {

// Several password cases are near misses of this value: one digit off, upper case, a trailing
// space.
constexpr char kPassword[] = "317mqk9";

// Field order is the phrase table's: two integers, then the text read as field 3 and the bytes
// read as field 4.
Record Phrase(std::int32_t missing, std::int32_t kind, std::string comment, std::string content) {
  return {missing, kind, std::move(comment), std::move(content)};
}

class RecordStoreTest : public ::testing::Test {
 protected:
  GbText PathOf(const char* name) const { return folder_.Path() + "\\" + name; }

  // A phrase store with the system's password and the given records.
  GbText PhraseStore(const std::vector<Record>& records, const char* name = "Data.edb") {
    // A new store opens with an empty password, so the password is set after opening; the handle
    // is destroyed on return, before the caller opens the path again.
    GbText path = PathOf(name);
    EXPECT_TRUE(RecordStore::Create(path, PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(path, false, "");
    EXPECT_TRUE(store && store->SetPassword(kPassword));
    for (const Record& record : records) EXPECT_TRUE(store->Append(record));
    return path;
  }

  // Record i has kind i % 5, so kinds run 1, 2, 3, 4, 0; the text and content carry i so that
  // every record differs.
  static std::vector<Record> Numbered(int count) {
    std::vector<Record> records;
    for (int i = 1; i <= count; ++i) {
      records.push_back(Phrase(0, i % 5, "注释" + std::to_string(i), "内容 " + std::to_string(i)));
    }
    return records;
  }

  // A failed open or read gives an empty list, so comparing with a non-empty expected list also
  // catches those failures.
  static std::vector<Record> All(const GbText& path) {
    std::optional<RecordStore> store = RecordStore::Open(path, true, kPassword);
    if (!store) return {};
    std::optional<std::vector<Record>> records = store->ReadAll();
    return records ? *records : std::vector<Record>{};
  }

  testing::TempFolder folder_;
};

TEST_F(RecordStoreTest, PhraseRecordsSurviveReopeningFieldByFieldAndInOnePass) {
  // Content holds CRLF and an embedded NUL ("a\0z", three bytes), so a byte field must keep its
  // length and not stop at the zero.
  std::vector<Record> records = {
      Phrase(0, 0, "您好", "您好，请问有什么可以帮您？\r\n第二行"),
      Phrase(1, 1, "发送：报价.xls", "C:\\资料\\报价.xls"),
      Phrase(0, 4, "密码：a******z", std::string("a\0z", 3)),
  };
  GbText path = PhraseStore(records);

  std::optional<RecordStore> store = RecordStore::Open(path, true, kPassword);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Fields(), PhraseTableFields());
  ASSERT_EQ(store->RecordCount(), 3);
  // Record numbers and field numbers both start at 1, hence records[n - 1][k - 1].
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(store->GoTo(n));
    EXPECT_EQ(store->CurrentRecord(), n);
    EXPECT_EQ(store->ReadInt(1), std::get<std::int32_t>(records[n - 1][0]));
    EXPECT_EQ(store->ReadInt(2), std::get<std::int32_t>(records[n - 1][1]));
    EXPECT_EQ(store->ReadBytes(3), std::get<std::string>(records[n - 1][2]));
    EXPECT_EQ(store->ReadBytes(4), std::get<std::string>(records[n - 1][3]));
  }
  EXPECT_EQ(store->ReadAll(), records);
  std::vector<Record> handed;
  // Numbers must arrive in order from 1, each being the count handed so far plus one.
  ASSERT_TRUE(store->ForEachRecord([&](int number, const Record& record) {
    EXPECT_EQ(number, static_cast<int>(handed.size()) + 1);
    handed.push_back(record);
  }));
  EXPECT_EQ(handed, records);
}

TEST_F(RecordStoreTest, AppendAllAddsEveryRecordInOrderBehindTheExistingOnes) {
  const GbText path = PhraseStore(Numbered(2));
  std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(store);
  // The record {7} gives one value; the rest are filled with 0, "" and "", and the current record
  // becomes the last one appended, number 4.
  ASSERT_TRUE(store->AppendAll({Phrase(0, 3, "网页：a", "http://a"), {7}}));
  EXPECT_EQ(store->CurrentRecord(), 4);
  // The writing handle is destroyed before All opens the file again.
  store.reset();

  const std::vector<Record> all = All(path);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1], Numbered(2)[1]);
  EXPECT_EQ(all[2], Phrase(0, 3, "网页：a", "http://a"));
  EXPECT_EQ(all[3], Phrase(7, 0, "", ""));
}

// The emoticon table has three fields: a slot number, a short text and binary picture bytes.
TEST_F(RecordStoreTest, EmoticonStoreKeepsTwelveSlotsAndBinaryPictures) {
  GbText path = PathOf("Icon.edb");
  ASSERT_TRUE(RecordStore::Create(path, EmoticonTableFields()));
  std::optional<RecordStore> store = RecordStore::Open(path, false, "");
  ASSERT_TRUE(store && store->SetPassword(kPassword));
  for (int slot = 1; slot <= 12; ++slot) ASSERT_TRUE(store->Append({slot, "", ""}));
  // The length is given because the bytes hold a NUL, 0xff, a backslash byte and CRLF.
  std::string picture("GIF89a\0\x01\xff\x5c\r\n", 12);
  // Modify works on the current record, so GoTo must come first.
  ASSERT_TRUE(store->GoTo(7) && store->Modify({7, "gif", picture}));
  store.reset();

  store = RecordStore::Open(path, true, kPassword);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Fields(), EmoticonTableFields());
  std::optional<std::vector<Record>> all = store->ReadAll();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 12u);
  for (int slot = 1; slot <= 12; ++slot) {
    Record expected = slot == 7 ? Record{7, "gif", picture} : Record{slot, "", ""};
    EXPECT_EQ((*all)[slot - 1], expected) << "slot " << slot;
  }
}

TEST_F(RecordStoreTest, PurgeRemovesMarkedRecordsAndRenumbersTheRest) {
  struct Case {
    std::vector<int> marked;
    std::vector<int> remaining;  // former numbers, in order
  };
  // Marks in the middle, at both ends, alternating, all and none.
  const Case cases[] = {
      {{2}, {1, 3, 4, 5}},   {{1, 5}, {2, 3, 4}},   {{2, 4}, {1, 3, 5}},
      {{1, 2, 3, 4, 5}, {}}, {{}, {1, 2, 3, 4, 5}},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::vector<Record> records = Numbered(5);
    GbText path = PhraseStore(records, ("purge" + std::to_string(index++) + ".edb").c_str());
    std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
    ASSERT_TRUE(store);
    // MarkDeleted also acts on the current record.
    for (int number : c.marked) ASSERT_TRUE(store->GoTo(number) && store->MarkDeleted());
    EXPECT_EQ(store->RecordCount(), 5) << "marked records count until purged";
    ASSERT_TRUE(store->Purge());
    std::vector<Record> expected;
    // remaining lists former numbers; marking {2, 4} keeps records[0], [2] and [4], renumbered 1
    // to 3.
    for (int former : c.remaining) expected.push_back(records[former - 1]);
    EXPECT_EQ(store->RecordCount(), static_cast<int>(expected.size()));
    // Both the open handle and a fresh open must see the purged list.
    EXPECT_EQ(store->ReadAll(), expected);
    EXPECT_EQ(All(path), expected);
  }
}

TEST_F(RecordStoreTest, ExchangeSwapsTwoRecordsInOneWriteAndRefusesNumbersOutOfRange) {
  GbText path = PhraseStore(Numbered(3));
  std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
  // The handle stays on number 3 across the swap, so it must then read what was record 1.
  ASSERT_TRUE(store && store->GoTo(3));
  ASSERT_TRUE(store->Exchange(1, 3));
  std::vector<Record> expected = Numbered(3);
  std::swap(expected[0], expected[2]);
  EXPECT_EQ(All(path), expected);
  EXPECT_EQ(store->CurrentRecord(), 3);
  // Field 3 of expected[2] is the text of the former record 1.
  EXPECT_EQ(store->ReadField(3), expected[2][2]);

  // 0 and -1 lie below the first number and 4 above the count of 3; each refusal must leave the
  // bytes identical.
  const std::optional<std::string> before = ReadWholeFile(path);
  for (const auto& [first, second] : {std::pair{0, 1}, {1, 4}, {-1, 2}}) {
    EXPECT_FALSE(store->Exchange(first, second)) << first << " " << second;
  }
  EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(RecordStoreTest, AppendFillsMissingFieldsAndModifyKeepsFieldsNotGiven) {
  GbText path = PhraseStore(Numbered(3));
  std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(store);

  // A single value fills the other three fields with 0, "" and "".
  ASSERT_TRUE(store->Append({7}));
  EXPECT_EQ(store->CurrentRecord(), 4);
  EXPECT_EQ(All(path)[3], Phrase(7, 0, "", ""));

  // A short Modify replaces only the leading fields it gives; fields 2 to 4 of record 2 keep their
  // values.
  ASSERT_TRUE(store->GoTo(2) && store->Modify({1}));
  std::vector<Record> expected = Numbered(3);
  expected[1][0] = 1;
  expected.push_back(Phrase(7, 0, "", ""));
  EXPECT_EQ(All(path), expected);

  ASSERT_TRUE(store->GoTo(3) && store->Modify(Phrase(0, 3, "网页：a.cn", "http://a.cn")));
  expected[2] = Phrase(0, 3, "网页：a.cn", "http://a.cn");
  EXPECT_EQ(All(path), expected);
}

TEST_F(RecordStoreTest, WritesThatCannotApplyFailAndLeaveTheFileAlone) {
  GbText path = PhraseStore(Numbered(2));
  std::optional<std::string> before = ReadWholeFile(path);

  std::optional<RecordStore> reader = RecordStore::Open(path, true, kPassword);
  ASSERT_TRUE(reader && reader->GoTo(1));
  // A read-only handle refuses every write even with a current record set.
  EXPECT_FALSE(reader->Append({1}));
  EXPECT_FALSE(reader->Modify({1}));
  EXPECT_FALSE(reader->MarkDeleted());
  EXPECT_FALSE(reader->Exchange(1, 2));
  EXPECT_FALSE(reader->SetPassword(""));

  std::optional<RecordStore> writer = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(writer);
  // A fresh handle sits on record 0 until GoTo succeeds, and the failed GoTo calls leave it there.
  EXPECT_FALSE(writer->Modify({1})) << "no current record";
  EXPECT_FALSE(writer->GoTo(3));
  EXPECT_FALSE(writer->GoTo(0));
  EXPECT_EQ(writer->CurrentRecord(), 0);
  EXPECT_FALSE(writer->ReadField(1));
  ASSERT_TRUE(writer->GoTo(1));
  // A text value for the integer field 1 is refused.
  EXPECT_FALSE(writer->Modify({std::string("text for an integer field")}));
  // Five values for a four-field table.
  EXPECT_FALSE(writer->Append({0, 0, "", "", "one field too many"}));
  EXPECT_FALSE(writer->ReadField(5));
  // Create refuses a path that already exists.
  EXPECT_FALSE(RecordStore::Create(path, PhraseTableFields()));
  EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(RecordStoreTest, TextIsCutToItsWidthOnACharacterBoundary) {
  struct Case {
    std::string given;
    std::size_t storedBytes;
  };
  // In GB18030 a two-byte character is a lead byte then a trail byte, and a four-byte one
  // alternates lead bytes and digits 0x30 to 0x39.
  const std::string twoByte = "\xD6\xD0";           // GB18030 "中"
  const std::string fourByte = "\x81\x30\x81\x30";  // GB18030 U+0080
  const std::string trailBackslash = "\x81\x5C";    // trail byte equal to "\"
  // Field 3 keeps at most 60 bytes and never splits a character: 58 a's plus a two-byte character
  // end at 60 and stay; 58 or 57 a's plus a four-byte character would end at 62 or 61 and drop it
  // whole; 56 a's plus it end at 60 and only "x" goes; the 0x81 0x5C pair is dropped whole rather
  // than leaving its lead byte behind.
  const Case cases[] = {
      {std::string(60, 'a'), 60},
      {std::string(59, 'a') + twoByte + "bc", 59},
      {std::string(58, 'a') + twoByte + "bc", 60},
      {std::string(58, 'a') + fourByte, 58},
      {std::string(57, 'a') + fourByte, 57},
      {std::string(56, 'a') + fourByte + "x", 60},
      {std::string(59, 'a') + trailBackslash, 59},
  };
  GbText path = PhraseStore({});
  std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(store);
  for (const Case& c : cases) {
    ASSERT_TRUE(store->Append(Phrase(0, 0, c.given, c.given)));
    EXPECT_EQ(store->ReadBytes(3), c.given.substr(0, c.storedBytes));
    EXPECT_EQ(store->ReadBytes(4), c.given) << "byte strings are never cut";
    // Modify cuts the same way; the doubled text begins with the given text, so the stored prefix
    // is unchanged.
    ASSERT_TRUE(store->Modify({0, 0, c.given + c.given}));
    EXPECT_EQ(store->ReadBytes(3), c.given.substr(0, c.storedBytes));
  }

  GbText icons = PathOf("Icon.edb");
  ASSERT_TRUE(RecordStore::Create(icons, EmoticonTableFields()));
  std::optional<RecordStore> emoticons = RecordStore::Open(icons, false, "");
  // The emoticon's short text is cut the same way: the two-byte character that would cross its
  // width is dropped.
  ASSERT_TRUE(emoticons && emoticons->Append({1, "jpg" + std::string(6, 'x') + twoByte}));
  EXPECT_EQ(emoticons->ReadBytes(2), "jpg" + std::string(6, 'x'));
}

TEST_F(RecordStoreTest, PasswordDecidesWhoOpensTheStore) {
  struct Case {
    const char* set;  // empty: the store has no password
    const char* given;
    bool opens;
  };
  // With a password set only the exact string opens; a store without one opens with any password
  // given.
  const Case cases[] = {
      {kPassword, kPassword, true},  {kPassword, "", false},         {kPassword, "317mqk8", false},
      {kPassword, "317MQK9", false}, {kPassword, "317mqk9 ", false}, {"", "", true},
      {"", kPassword, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    GbText path = PathOf(("password" + std::to_string(index++) + ".edb").c_str());
    ASSERT_TRUE(RecordStore::Create(path, PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(path, false, "");
    // The record is added so the store is not empty when reopened.
    ASSERT_TRUE(store && store->SetPassword(c.set) && store->Append({1}));
    store.reset();
    // Read-only and writable opens follow the same password rule.
    for (bool readOnly : {true, false}) {
      EXPECT_EQ(RecordStore::Open(path, readOnly, c.given).has_value(), c.opens)
          << "set '" << c.set << "', given '" << c.given << "'";
    }
  }
  // A missing file fails to open.
  EXPECT_FALSE(RecordStore::Open(PathOf("missing.edb"), true, kPassword));
}

TEST_F(RecordStoreTest, PasswordIsNotKeptInClearAndCanBeChangedOrRemoved) {
  GbText path = PhraseStore(Numbered(1));
  std::optional<std::string> bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  // The password's bytes appear nowhere in the file.
  EXPECT_EQ(bytes->find(kPassword), std::string::npos);

  std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(store && store->SetPassword("新密码"));
  EXPECT_TRUE(store->Append({2})) << "the handle keeps writing after changing the password";
  // After the change the old password no longer opens.
  EXPECT_FALSE(RecordStore::Open(path, true, kPassword));
  ASSERT_TRUE(RecordStore::Open(path, true, "新密码"));
  ASSERT_TRUE(store->SetPassword(""));
  EXPECT_TRUE(RecordStore::Open(path, true, ""));
}

TEST_F(RecordStoreTest, ReaderKeepsItsViewWhileAnotherHandleWrites) {
  std::vector<Record> records = Numbered(3);
  GbText path = PhraseStore(records);
  std::optional<RecordStore> reader = RecordStore::Open(path, true, kPassword);
  std::optional<RecordStore> writer = RecordStore::Open(path, false, kPassword);
  // The reader is opened and placed on record 2 before any of the writer's changes.
  ASSERT_TRUE(reader && writer && reader->GoTo(2));

  ASSERT_TRUE(writer->GoTo(2) && writer->Modify({1, 1, "改", "改过"}));
  ASSERT_TRUE(writer->GoTo(1) && writer->MarkDeleted() && writer->Purge());
  ASSERT_TRUE(writer->Append({9}));
  ASSERT_TRUE(writer->Compact());

  // The reader still sees three records and the original record 2 after the writer's modify,
  // purge, append and compact, and can move to a record number the writer's changes have replaced.
  EXPECT_EQ(reader->RecordCount(), 3);
  EXPECT_EQ(reader->ReadBytes(4), std::get<std::string>(records[1][3]));
  ASSERT_TRUE(reader->GoTo(3));
  EXPECT_EQ(reader->ReadAll(), records);

  // Former record 1 is purged, former 2 carries the modify, former 3 follows and the appended {9}
  // comes last.
  std::vector<Record> expected = {Phrase(1, 1, "改", "改过"), records[2], Phrase(9, 0, "", "")};
  EXPECT_EQ(All(path), expected);
}

TEST_F(RecordStoreTest, WritersOpenedOneAfterTheOtherKeepEachOthersWrites) {
  GbText path = PhraseStore(Numbered(2));
  std::optional<RecordStore> first = RecordStore::Open(path, false, kPassword);
  std::optional<RecordStore> second = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(first && second);

  // The second handle was opened before this append, yet its own append lands behind it as number
  // 4.
  ASSERT_TRUE(first->Append({10}));
  ASSERT_TRUE(second->Append({20}));
  EXPECT_EQ(second->CurrentRecord(), 4);
  ASSERT_TRUE(first->GoTo(1) && first->Modify({11}));
  ASSERT_TRUE(first->Compact());
  ASSERT_TRUE(second->GoTo(2) && second->Modify({22}));

  // Both handles' modifies and appends survive the first handle's Compact: 11 and 22 replace the
  // first fields of records 1 and 2, and 10 and 20 are the appended records.
  std::vector<Record> records = All(path);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0][0], FieldValue(11));
  EXPECT_EQ(records[1][0], FieldValue(22));
  EXPECT_EQ(records[2][0], FieldValue(10));
  EXPECT_EQ(records[3][0], FieldValue(20));
}

TEST_F(RecordStoreTest, RepeatedEditsDoNotLetTheFileGrowWithoutBound) {
  std::vector<Record> records = Numbered(20);
  GbText path = PhraseStore(records);
  std::optional<RecordStore> store = RecordStore::Open(path, false, kPassword);
  ASSERT_TRUE(store);
  std::string content(5000, 'x');
  // Two hundred modifies of 5000 bytes write about a million bytes while only 20 live records of
  // about 5000 bytes remain, so the 300,000 limit holds only if replaced versions are reclaimed.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(store->GoTo(1 + i % 20) && store->Modify({i, 0, "c", content}));
  }
  std::optional<std::string> bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  EXPECT_LT(bytes->size(), 300'000u);
  // No temporary file is left next to the store.
  EXPECT_FALSE(PathExists(path + ".tmp"));
  std::vector<Record> all = All(path);
  ASSERT_EQ(all.size(), 20u);
  // The last pass, i = 199, goes to record 1 + 199 % 20 = 20.
  EXPECT_EQ(all[19], Phrase(199, 0, "c", content));
  EXPECT_FALSE(RecordStore::Open(path, true, "")) << "rewriting the file keeps the password";
}

// Damaged and foreign files: opening fails, or only the damaged records fail to read; nothing
// is ever written to them.
class DamagedStoreTest : public RecordStoreTest {
 protected:
  // Built once: 300 records in two index pages. The last write is an ordinary commit, so the
  // older slot holds the state before it.
  static void SetUpTestSuite() {
    // Built in a folder of its own; only the bytes are kept in good_, which every test installs
    // afresh.
    testing::TempFolder folder;
    GbText path = folder.Path() + "\\Data.edb";
    std::vector<Record> records = Numbered(300);
    ASSERT_TRUE(RecordStore::Create(path, PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(path, false, "");
    ASSERT_TRUE(store && store->SetPassword(kPassword));
    // The condition i + 1 < size appends the first 299 records; the 300th follows Compact.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) ASSERT_TRUE(store->Append(records[i]));
    ASSERT_TRUE(store->Compact() && store->Append(records.back()));
    std::optional<std::string> bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    good_ = *bytes;
  }

  void SetUp() override {
    records_ = Numbered(300);
    path_ = PathOf("Data.edb");
    Install(good_);
    // The substring after kSlotSize starts at the second slot.
    std::optional<store::Meta> a = store::DecodeMeta(good_.substr(0, store::kSlotSize));
    std::optional<store::Meta> b = store::DecodeMeta(good_.substr(store::kSlotSize));
    ASSERT_TRUE(a && b);
    // The slot with the higher sequence is the active one; meta_ is then used to find the page
    // directory and, through it, the two index pages.
    activeSlot_ = a->sequence > b->sequence ? 0 : 1;
    meta_ = activeSlot_ == 0 ? *a : *b;
    std::optional<std::vector<store::Extent>> pages =
        store::DecodeExtents(good_.substr(meta_.directory.offset, meta_.directory.length));
    // Record 256 is the last on page 0 and 257 the first on page 1.
    ASSERT_TRUE(pages && pages->size() == 2);
    pages_ = *pages;
    // entries_ holds page 0's index entries; entries_[k] belongs to record k + 1.
    ASSERT_TRUE(store::DecodeEntries(good_.substr(pages_[0].offset, pages_[0].length), entries_));
  }

  // Replaces whatever is at path_ with bytes, removing the old file first.
  void Install(const std::string& bytes) {
    DeleteFileAt(path_);
    ASSERT_TRUE(WriteFileAtomically(path_, bytes));
  }

  // The good file with meta slot `slot` describing `meta`.
  std::string WithSlot(int slot, const store::Meta& meta) const {
    std::string bytes = good_;
    std::string encoded = store::EncodeMeta(meta);
    // The slot starts at slot * kSlotSize; only the encoded bytes are replaced and the rest of the
    // slot is kept.
    bytes.replace(slot * store::kSlotSize, encoded.size(), encoded);
    return bytes;
  }

  // Toggling bit 0x20 changes one byte, for example 'a' into 'A', which is enough for a checksum
  // over it to disagree.
  std::string Flipped(std::uint64_t offset) const {
    std::string bytes = good_;
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x20);
    return bytes;
  }

  // Every way of opening and writing leaves `bytes` on disk unchanged.
  void ExpectUntouchedByOpening(const std::string& bytes) {
    // Each handle is destroyed at once; opening alone must not write, and the bytes are compared
    // afterwards.
    for (bool readOnly : {true, false}) {
      std::optional<RecordStore> store = RecordStore::Open(path_, readOnly, kPassword);
    }
    EXPECT_EQ(ReadWholeFile(path_), bytes);
  }

  // The good file with index page 0 holding `entries` and the directory listing `pages`, every
  // CRC made right, as a crafted file would be.
  std::string Rewired(const std::vector<store::IndexEntry>& entries,
                      std::vector<store::Extent> pages) const {
    std::string bytes = good_;
    std::string page;
    store::AppendEntries(entries.data(), entries.size(), page);
    bytes.replace(pages_[0].offset, page.size(), page);
    for (store::Extent& extent : pages) extent.crc = CrcOf(bytes, extent);
    const std::string directory = store::EncodeExtents(pages);
    bytes.replace(meta_.directory.offset, directory.size(), directory);
    store::Meta meta = meta_;
    meta.directory.crc = store::Crc32(directory);
    const std::string slot = store::EncodeMeta(meta);
    bytes.replace(activeSlot_ * store::kSlotSize, slot.size(), slot);
    return bytes;
  }

  static std::uint32_t CrcOf(const std::string& bytes, const store::Extent& extent) {
    return store::Crc32(std::string_view(bytes).substr(extent.offset, extent.length));
  }

  // Inline so the static member is defined in the class; shared by every test of the fixture.
  static inline std::string good_;
  std::vector<Record> records_;
  GbText path_;
  int activeSlot_ = 0;
  store::Meta meta_;
  std::vector<store::Extent> pages_;
  std::vector<store::IndexEntry> entries_;
};

TEST_F(DamagedStoreTest, DamagedOrForeignFilesFailToOpen) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // A PNG signature and the start of an IHDR chunk, padded with zeros to 2048 bytes.
  const char kPngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
  std::string png(kPngStart, sizeof kPngStart - 1);
  png.resize(2048, '\0');
  std::string ini = "[界面设置]\r\n主题色=3\r\n";
  while (ini.size() < 2048) ini += "key=value\r\n";
  // Byte 20 is flipped in both meta slots, leaving no slot to fall back on.
  std::string bothSlots = Flipped(20);
  bothSlots[store::kSlotSize + 20] ^= 0x20;
  std::optional<store::Meta> older =
      store::DecodeMeta(good_.substr((1 - activeSlot_) * store::kSlotSize));
  ASSERT_TRUE(older);
  // The older slot is given the active slot's sequence, so two sound slots claim the same number
  // and neither can be taken as newer.
  older->sequence = meta_.sequence;

  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"only the first slot", good_.substr(0, 600)},
      {"cut before the data area", good_.substr(0, store::kDataStart - 1)},
      {"cut after the schema", good_.substr(0, store::kDataStart + 40)},
      {"cut in the records", good_.substr(0, good_.size() / 2)},
      {"cut before the directory", good_.substr(0, meta_.directory.offset)},
      {"last byte missing", good_.substr(0, good_.size() - 1)},
      {"random bytes", noise},
      {"PNG picture", png},
      {"INI text", ini},
      {"both meta slots damaged", bothSlots},
      {"two states with the same sequence number", WithSlot(1 - activeSlot_, *older)},
      {"schema damaged", Flipped(meta_.schema.offset + 3)},
      {"page directory damaged", Flipped(meta_.directory.offset + 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install(c.bytes);
    // Neither open mode may succeed, Create refuses because a file exists, and none of this may
    // write.
    EXPECT_FALSE(RecordStore::Open(path_, true, kPassword));
    EXPECT_FALSE(RecordStore::Open(path_, false, kPassword));
    EXPECT_FALSE(RecordStore::Create(path_, PhraseTableFields()));
    ExpectUntouchedByOpening(c.bytes);
  }
}

TEST_F(DamagedStoreTest, DamagedActiveMetaSlotFallsBackToThePreviousCommit) {
  // A damaged latest slot looks exactly like a crash while writing it: the store opens as it
  // was before that write (here: before the last append).
  std::string bytes = Flipped(activeSlot_ * store::kSlotSize + 30);
  Install(bytes);
  std::optional<RecordStore> store = RecordStore::Open(path_, true, kPassword);
  ASSERT_TRUE(store);
  // The older slot describes the store before the last append: the first 299 records.
  EXPECT_EQ(store->ReadAll(), std::vector<Record>(records_.begin(), records_.end() - 1));
  store.reset();
  ExpectUntouchedByOpening(bytes);

  // Damage to the older slot alone changes nothing; the active slot still describes all 300
  // records.
  bytes = Flipped((1 - activeSlot_) * store::kSlotSize + 30);
  Install(bytes);
  EXPECT_EQ(All(path_), records_) << "the older slot is not used";
}

TEST_F(DamagedStoreTest, WritesNearTheLastSequenceNumberAreReadBackOrFailLeavingTheFileAlone) {
  // Only a damaged or crafted file gets there. A store at the last number opens and reads but
  // takes no writes; every write reported done is what the next open reads.
  struct Case {
    std::uint64_t sequence;  // of the current state
    int writesTaken;
  };
  // Each taken write uses the next sequence number: from UINT64_MAX - 2 two writes reach
  // UINT64_MAX and the rest fail; from UINT64_MAX none are taken.
  const Case cases[] = {{UINT64_MAX - 2, 2}, {UINT64_MAX - 1, 1}, {UINT64_MAX, 0}};
  // Tried in this order on one handle, so the writes taken are the first ones in the list.
  const std::vector<std::pair<const char*, std::function<bool(RecordStore&)>>> writes = {
      {"append", [](RecordStore& store) { return store.Append({41}); }},
      {"modify", [](RecordStore& store) { return store.GoTo(1) && store.Modify({42}); }},
      {"exchange", [](RecordStore& store) { return store.Exchange(1, 2); }},
      {"compact", [](RecordStore& store) { return store.Compact(); }},
      {"set password", [](RecordStore& store) { return store.SetPassword(kPassword); }},
  };
  for (const Case& c : cases) {
    store::Meta meta = meta_;
    meta.sequence = c.sequence;
    // Only the active slot's sequence changes; the records stay those of good_.
    Install(WithSlot(activeSlot_, meta));
    EXPECT_EQ(All(path_), records_) << c.sequence;
    std::optional<RecordStore> writer = RecordStore::Open(path_, false, kPassword);
    ASSERT_TRUE(writer);
    int taken = 0;
    for (const auto& [name, write] : writes) {
      SCOPED_TRACE(std::to_string(c.sequence) + " " + name);
      // The file and the handle's view are captured so that a refused write can be shown to change
      // neither.
      const std::optional<std::string> before = ReadWholeFile(path_);
      const std::optional<std::vector<Record>> viewBefore = writer->ReadAll();
      if (!write(*writer)) {
        EXPECT_TRUE(ReadWholeFile(path_) == before) << "a failed write changed the file";
        EXPECT_TRUE(writer->ReadAll() == viewBefore) << "a failed write changed the view";
        continue;
      }
      ++taken;
      // A write reported done must be what a fresh reader sees, record for record.
      std::optional<RecordStore> reader = RecordStore::Open(path_, true, kPassword);
      ASSERT_TRUE(reader);
      EXPECT_EQ(reader->RecordCount(), writer->RecordCount());
      EXPECT_TRUE(reader->ReadAll() == writer->ReadAll()) << "the next open reads another state";
    }
    EXPECT_EQ(taken, c.writesTaken) << c.sequence;
  }
}

TEST_F(DamagedStoreTest, DamagedIndexPageFailsItsRecordsAndEveryWrite) {
  // Byte 17 of page 0 is damaged, so records 1 to 256 lose their index entries while page 1 stays
  // readable.
  std::string bytes = Flipped(pages_[0].offset + 17);
  Install(bytes);
  std::optional<RecordStore> store = RecordStore::Open(path_, false, kPassword);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->GoTo(1));
  EXPECT_FALSE(store->GoTo(256));
  ASSERT_TRUE(store->GoTo(257)) << "the second page is intact";
  EXPECT_EQ(store->ReadBytes(4), std::get<std::string>(records_[256][3]));
  // Reading everything and every write fail while one page is unreadable.
  EXPECT_FALSE(store->ReadAll());
  EXPECT_FALSE(store->Modify({1}));
  EXPECT_FALSE(store->Append({1}));
  EXPECT_FALSE(store->Compact());
  EXPECT_FALSE(store->SetPassword(""));
  store.reset();
  ExpectUntouchedByOpening(bytes);
}

TEST_F(DamagedStoreTest, DamagedRecordFailsOnlyThatRecord) {
  // Opened and placed on record 5 before the damage; the later Modify({1}) must keep fields 2 to 4
  // read from the damaged bytes, so it fails.
  std::optional<RecordStore> openedBefore = RecordStore::Open(path_, false, kPassword);
  ASSERT_TRUE(openedBefore && openedBefore->GoTo(5));
  // entries_[4] is record 5; the flipped byte lies inside its stored bytes.
  std::string bytes = Flipped(entries_[4].blob.offset + 6);
  Install(bytes);
  EXPECT_FALSE(openedBefore->Modify({1})) << "the fields it would keep are unreadable";
  std::optional<RecordStore> store = RecordStore::Open(path_, false, kPassword);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->GoTo(5));
  EXPECT_FALSE(store->ReadField(1));
  ASSERT_TRUE(store->GoTo(4));
  EXPECT_EQ(store->ReadBytes(3), std::get<std::string>(records_[3][2]));
  EXPECT_FALSE(store->ReadAll());
  int handed = 0;
  // Records 1 to 4 are handed before record 5 fails.
  EXPECT_FALSE(store->ForEachRecord([&](int, const Record&) { ++handed; }));
  EXPECT_EQ(handed, 4) << "the records before the damaged one";
  EXPECT_FALSE(store->Compact());
  store.reset();
  ExpectUntouchedByOpening(bytes);
}

// Each record and index page owns its bytes. A file whose parts share bytes can claim far more
// records than it holds, and reading it whole would cost far more than its size. Opening reads
// the index parts but no record: index parts sharing bytes fail to open; records sharing bytes
// are found by the whole reads, which hand over none, and by writes, which refuse the file.
TEST_F(DamagedStoreTest, PartsSharingBytesAreRefused) {
  // Gives one entry another extent with a CRC that matches good_'s bytes there, so the entry's own
  // check passes.
  auto withEntry = [&](std::size_t index, store::Extent blob) {
    std::vector<store::IndexEntry> entries = entries_;
    blob.crc = CrcOf(good_, blob);
    entries[index].blob = blob;
    return entries;
  };
  // Page 1 moved onto page 0's bytes and onto the schema's, and record extents set over page 1 and
  // over the directory.
  const store::Extent pageOverPage0{pages_[0].offset, pages_[1].length, 0};
  const store::Extent pageOverSchema{meta_.schema.offset, pages_[1].length, 0};
  const store::Extent blobOverPage1{pages_[1].offset, pages_[1].length, 0};
  const store::Extent blobOverDirectory{meta_.directory.offset, meta_.directory.length, 0};
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
  };
  // Index pages sharing bytes fail at open; records sharing bytes still open, since no record is
  // read there, but whole reads hand none over and writes refuse.
  const Case cases[] = {
      {"two index pages share bytes", Rewired(entries_, {pages_[0], pageOverPage0}), false},
      {"an index page lies on the schema", Rewired(entries_, {pages_[0], pageOverSchema}), false},
      {"two records share a blob", Rewired(withEntry(1, entries_[0].blob), pages_), true},
      {"a record overlaps the next",
       Rewired(withEntry(1, {entries_[0].blob.offset + 4, entries_[1].blob.length, 0}), pages_),
       true},
      {"a record lies on an index page", Rewired(withEntry(7, blobOverPage1), pages_), true},
      {"a record lies on the directory", Rewired(withEntry(255, blobOverDirectory), pages_), true},
  };
  // The unchanged fixture reads all 300 records and reaches record 300.
  ASSERT_EQ(All(path_), records_) << "the fixture itself is sound";
  ASSERT_TRUE(RecordStore::Open(path_, true, kPassword)->GoTo(300));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install(c.bytes);
    EXPECT_EQ(RecordStore::Open(path_, true, kPassword).has_value(), c.opens);
    // Only when the writable open succeeds are the whole reads and the append checked.
    if (std::optional<RecordStore> store = RecordStore::Open(path_, false, kPassword)) {
      EXPECT_FALSE(store->ReadAll());
      int handed = 0;
      EXPECT_FALSE(store->ForEachRecord([&](int, const Record&) { ++handed; }));
      EXPECT_EQ(handed, 0);
      EXPECT_FALSE(store->Append(records_[0]));
    }
    ExpectUntouchedByOpening(c.bytes);
  }
}

// A click reads one record without reading the whole index; going through the records one by
// one stops once as much as the file holds has been read, so records sharing one large blob
// cannot make a list fill read the file a thousand times.
TEST_F(RecordStoreTest, SingleReadsOfRecordsSharingBytesStopAtTheFileSize) {
  const GbText path = PathOf("Data.edb");
  ASSERT_TRUE(WriteFileAtomically(
      path, testing::StoreClaimingRecords(1000, testing::Claim::kOneLargeRecord)));
  std::optional<RecordStore> store = RecordStore::Open(path, true, kPassword);
  ASSERT_TRUE(store);
  ASSERT_EQ(store->RecordCount(), 1000);
  int read = 0;
  // Each successful GoTo adds to the bytes read so far; one record of half the file fits once, so
  // 1 of 1000 reads succeeds.
  for (int number = 1; number <= 1000; ++number) read += store->GoTo(number) ? 1 : 0;
  EXPECT_EQ(read, 1) << "the record takes half the file: only the first read fits";
}

// A record takes at least its index entry and four bytes per field, so a file holds at most its
// size over that many records; no store holds more than the ceiling.
TEST_F(RecordStoreTest, StoresClaimingMoreRecordsThanTheirBytesHoldFailToOpen) {
  struct Case {
    const char* what;
    std::uint32_t records;
    testing::Claim claim;
  };
  // Four fields at four bytes each need at least 16 bytes a record before its entry, so a quarter
  // megabyte of 262,144 bytes holds at most 16,384 records, far below four million.
  const Case cases[] = {
      {"four million records in a quarter megabyte", 4'000'000,
       testing::Claim::kSharedPagesAndRecord},
      {"pages of their own naming empty records", 1000, testing::Claim::kEmptyRecords},
  };
  const GbText path = PathOf("Data.edb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = testing::StoreClaimingRecords(c.records, c.claim);
    DeleteFileAt(path);
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    EXPECT_FALSE(RecordStore::Open(path, true, kPassword));
    EXPECT_FALSE(RecordStore::Open(path, false, kPassword));
    // A refused file is left byte for byte as written.
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

TEST_F(DamagedStoreTest, BytesLeftAfterTheCommittedEndAreIgnoredAndOverwritten) {
  // What a crash in the middle of appending leaves behind.
  Install(good_ + std::string(700, '\x5a'));
  EXPECT_EQ(All(path_), records_);
  std::optional<RecordStore> store = RecordStore::Open(path_, false, kPassword);
  // Appending writes over those bytes; reading back gives the 300 records plus the new one.
  ASSERT_TRUE(store && store->Append({5}));
  std::vector<Record> expected = records_;
  expected.push_back(Phrase(5, 0, "", ""));
  EXPECT_EQ(All(path_), expected);
}

}  // namespace
}  // namespace quillo
