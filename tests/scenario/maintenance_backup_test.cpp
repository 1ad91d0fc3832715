// Backup to the desktop and restore from an archive, driven through the settings page's buttons.
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/storage/file_tree.h"
#include "core/pictures/png_writer.h"
#include "core/archive/zip_archive.h"
#include "emoticons/emoticons.h"
#include "maintenance/backup.h"
#include "platform/posix/file_fault.h"
#include "phrases_fixture.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;
using testing::Reply;

// Every file under a folder of the host with its bytes, to see a folder left exactly as it was.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == GbToUtf8("诊断日志.txt")) continue;  // failures are written there
    std::ifstream in(entry.path(), std::ios::binary);
    // Folders map to a marker, so an added or removed empty folder still shows as a difference.
    files[entry.path().string()] =
        entry.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A ZIP archive built byte by byte with stored entries, for names no writer of ours would make.
class RawZip {
 public:
  void Add(const std::string& name, const std::string& data) {
    // A stored entry (method 0) is its own unpacked data, so the stated size is the real size and
    // the CRC is that of `data`.
    const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size());
    AddRaw(name, data, 0, crc, static_cast<std::uint32_t>(data.size()));
  }
  // Deflated data whose directory states `statedSize` unpacked bytes.
  void AddDeflated(const std::string& name, const std::string& deflated, std::uint32_t crc,
                   std::uint32_t statedSize) {
    // Method 8 is deflate. Both headers state `statedSize` as the unpacked size while the packed
    // size is the real length of `deflated`, so the two can be made to disagree.
    AddRaw(name, deflated, 8, crc, statedSize);
  }
  // Writes all local records, then the central directory, then the end-of-central-directory
  // record. A nonzero `statedCount` replaces the entry count. Otherwise the real count is cut to
  // the field's 16 bits, so 100,000 entries are stated as 100000 & 0xFFFF = 34,464.
  std::string Bytes(std::uint16_t statedCount = 0) const {
    std::string out = local_;
    std::string end;
    Put(end, 0x06054b50, 4);
    // Both disk numbers are zero, as for an archive in one part.
    Put(end, 0, 4);
    const std::uint32_t count = statedCount != 0 ? statedCount : count_ & 0xFFFF;
    Put(end, count, 2);
    Put(end, count, 2);
    // The directory's size, then its offset. The offset equals the length of all local records
    // because the directory follows them directly.
    Put(end, static_cast<std::uint32_t>(central_.size()), 4);
    Put(end, static_cast<std::uint32_t>(local_.size()), 4);
    // No archive comment.
    Put(end, 0, 2);
    return out + central_ + end;
  }

 private:
  // Little-endian, as every ZIP field is.
  static void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  void AddRaw(const std::string& name, const std::string& data, std::uint16_t method,
              std::uint32_t crc, std::uint32_t size) {
    // Taken before appending, so it is where this entry's local header starts; the directory entry
    // below must point there.
    const std::uint32_t offset = static_cast<std::uint32_t>(local_.size());
    Put(local_, 0x04034b50, 4);
    // Version needed 20 and no flags.
    Put(local_, 20, 2);
    Put(local_, 0, 2);
    Put(local_, method, 2);
    // Time and date are left zero.
    Put(local_, 0, 4);
    Put(local_, crc, 4);
    // The packed size is the bytes actually written; the unpacked size is whatever the caller
    // states.
    Put(local_, static_cast<std::uint32_t>(data.size()), 4);
    Put(local_, size, 4);
    Put(local_, static_cast<std::uint32_t>(name.size()), 2);
    Put(local_, 0, 2);
    local_ += name + data;
    Put(central_, 0x02014b50, 4);
    // Version made by and version needed, then no flags.
    Put(central_, 20, 2);
    Put(central_, 20, 2);
    Put(central_, 0, 2);
    Put(central_, method, 2);
    // Time and date are zero, as in the local header.
    Put(central_, 0, 4);
    Put(central_, crc, 4);
    Put(central_, static_cast<std::uint32_t>(data.size()), 4);
    Put(central_, size, 4);
    Put(central_, static_cast<std::uint32_t>(name.size()), 2);
    // Twelve zero bytes: extra and comment lengths, disk number, and internal and external
    // attributes.
    Put(central_, 0, 4 + 2 + 2 + 4);
    Put(central_, offset, 4);
    central_ += name;
    ++count_;
  }
  std::string local_, central_;
  std::uint32_t count_ = 0;
};

std::string Deflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits give raw deflate with no zlib header, the form a ZIP entry holds.
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // deflateBound sizes the buffer so one Z_FINISH call can finish the stream; the string is then
  // cut to what was written.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class BackupRestoreTest : public testing::PhrasesTest {
 protected:
  void SetUp() override {
    // Group 1 holds the two replies that every restore test expects back. A program file is also
    // written so the backup has a program copy to place beside the archive.
    EnableAllGroups();
    WriteStore(1, {Reply("您好，在的"), Reply("稍等")});
    CreateFolder(temp.Path() + "\\Programs");
    ASSERT_TRUE(WriteFileAtomically(ProgramPath(), "MZ the program"));
  }
  GbText ProgramPath() const { return temp.Path() + "\\Programs\\Quillo.exe"; }
  GbText BackupFolder() { return desktop().shell.FolderPath(SpecialFolder::kDesktop) + "Quillo备份"; }
  fs::path NativeDataFolder() const { return fs::path(GbToUtf8(temp.Path() + "/AppData/Roaming/Quillo数据")); }
  // Returns the names in the desktop backup folder, sorted, or an empty list when the folder is
  // absent. std::string compares bytes as unsigned, so "Quillo.exe" sorts before the archive's GBK
  // name, and Backups()[1] is the archive.
  std::vector<GbText> Backups() {
    std::vector<GbText> names;
    for (const FolderItem& item : ListFolder(BackupFolder()).value_or(std::vector<FolderItem>{})) {
      names.push_back(item.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void RestoreFrom(const GbText& archive) {
    // The next file dialog is answered before the click opens it. An empty path is how the cancel
    // test cancels.
    desktop().dialogs.AnswerNextFileDialog(archive);
    user().Click("超级按钮_还原");
  }
  GbText WriteArchive(const std::string& bytes) {
    // Every call writes the same path, so each case overwrites the previous archive.
    const GbText path = temp.Path() + "\\incoming.oO";
    EXPECT_TRUE(WriteFileAtomically(path, bytes));
    return path;
  }
};

TEST_F(BackupRestoreTest, BackupWritesDatedArchiveAndProgramCopyOnDesktop) {
  Start();
  // The archive name is built from this local time.
  desktop().loop.SetLocalTime({2019, 9, 13, 15, 30, 45});
  user().Click("超级按钮_备份");

  EXPECT_EQ(TakeTip(), "OK 已备份到桌面! 5");
  EXPECT_EQ(Backups(), (std::vector<GbText>{"Quillo.exe", "备份20190913153045.oO"}));
  EXPECT_EQ(ReadWholeFile(BackupFolder() + "\\Quillo.exe"), "MZ the program");
  const std::string copy = temp.Path() + "/copy.zip";
  // The copy gets a .zip name so unzip accepts it.
  ASSERT_TRUE(CopyFileOver(BackupFolder() + "\\备份20190913153045.oO", copy));
  // unzip -t checks every entry's CRC, so a zero exit means the archive is a whole, valid ZIP.
  EXPECT_EQ(std::system(("unzip -tq " + copy + " >/dev/null").c_str()), 0);
}

TEST_F(BackupRestoreTest, SecondBackupWithinTheSameSecondGetsItsOwnName) {
  Start();
  desktop().loop.SetLocalTime({2019, 9, 13, 15, 30, 45});
  // On a 12-hour clock, 15:30:45 is written 033045.
  desktop().loop.SetUses24HourClock(false);
  user().Click("超级按钮_备份");
  user().Click("超级按钮_备份");
  // A second archive made in the same second gets the suffix _2 instead of overwriting the first.
  EXPECT_EQ(Backups(), (std::vector<GbText>{"Quillo.exe", "备份20190913033045.oO", "备份20190913033045_2.oO"}));
}

TEST_F(BackupRestoreTest, BackupIsRefusedWhileGroupOneIsEmpty) {
  // Group 2 has data while group 1 is emptied, so the refusal depends on group 1 alone.
  WriteStore(2, {Reply("二组")});
  ASSERT_TRUE(DeleteFileAt(StorePath(1)));
  WriteStore(1, {});
  Start();
  user().Click("超级按钮_备份");
  EXPECT_EQ(TakeTip(), "NO 暂无可备份数据 5");
  // Nothing is created on the desktop, not even the folder.
  EXPECT_FALSE(PathExists(BackupFolder()));
}

TEST_F(BackupRestoreTest, FailedBackupLeavesNoPartialArchive) {
  Start();
  // A file that cannot be read stops the backup half-way.
  fs::create_symlink("/nonexistent/target", NativeDataFolder() / "zz broken link");
  user().Click("超级按钮_备份");
  EXPECT_EQ(TakeTip(), "NO 备份失败！ 4");
  // Not even the program copy remains in the backup folder.
  EXPECT_EQ(Backups(), std::vector<GbText>{});
}

TEST_F(BackupRestoreTest, RestoreBringsBackEntriesListsHoverTextsAndEditor) {
  Start();
  user().Click("超级按钮_备份");
  ASSERT_EQ(TakeTip(), "OK 已备份到桌面! 5");
  const GbText archive = BackupFolder() + "\\" + Backups()[1];

  // Changed after the backup: another entry, and group 1 now holds three.
  program.reset();
  system.namedEvents.clear();
  ASSERT_TRUE(DeleteFileAt(StorePath(1)));
  WriteStore(1, {Reply("改过了"), Reply("b"), Reply("c")});
  Start();
  ASSERT_EQ(Rows(1)[0].comment, "改过了");

  RestoreFrom(archive);
  // Waits for background work, so the lists checked below are final.
  desktop().loop.JoinWorkers();

  EXPECT_EQ(TakeTip(), "OK 数据已还原~ 5");
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{Reply("您好，在的"), Reply("稍等")}));
  ASSERT_EQ(Rows(1).size(), 2u);
  EXPECT_EQ(Rows(1)[0].comment, "您好，在的");
  EXPECT_EQ(Rows(1)[0].displayText, "您好，在的");
  EXPECT_EQ(app().phrases.Group(1).entryCount, 2);
  // The number combo lists one item per restored entry.
  EXPECT_EQ(Get("组合框_序号").items, (std::vector<GbText>{"1", "2"}));
  EXPECT_EQ(Get("组合框_序号").selection, 0);
  // The restore dialog filters on the backup extension and starts in the program's folder.
  EXPECT_EQ(desktop().dialogs.FileDialogFilters().back(), "Quillo数据备份(.oO)|*.oO");
  EXPECT_EQ(desktop().dialogs.FileDialogInitialPaths().back(), temp.Path() + "\\Programs\\备份XXX.oO");
  // The window can be activated while the dialog is open but not after it closes.
  EXPECT_TRUE(desktop().dialogs.ActivatableDuringLastDialog());
  EXPECT_FALSE(Activatable());
  // Both staging folders are removed after a successful restore.
  EXPECT_FALSE(PathExists(DataFolder() + "~还原中"));
  EXPECT_FALSE(PathExists(DataFolder() + "~还原前"));
}

TEST_F(BackupRestoreTest, RestoreWhileTheStartupListFillIsOnItsWayShowsTheRestoredEntries) {
  Start();
  user().Click("超级按钮_备份");
  const GbText archive = BackupFolder() + "\\" + Backups()[1];
  program.reset();
  system.namedEvents.clear();
  ASSERT_TRUE(DeleteFileAt(StorePath(1)));
  WriteStore(1, {Reply("改过了")});
  // The program is up, but the startup fill of the list has not arrived yet. It arrives only after
  // the restore and must not bring back the single entry written before it.
  StartBeforeTheListFillArrives();

  RestoreFrom(archive);
  ArriveListFill();
  desktop().loop.JoinWorkers();

  ASSERT_EQ(Rows(1).size(), 2u);
  EXPECT_EQ(Rows(1)[0].comment, "您好，在的");
  EXPECT_EQ(app().phrases.Group(1).entryCount, 2);
}

TEST_F(BackupRestoreTest, RestoredCustomPictureIsShownAndIsTheOneSent) {
  Start();
  auto setPicture = [&](const std::string& bytes) {
    // Record 1 of Icon.edb holds the first custom picture; the test writes its bytes directly.
    std::optional<RecordStore> store = RecordStore::Open(DataFolder() + "\\Icon.edb", false, kDefaultStorePassword);
    ASSERT_TRUE(store && store->GoTo(1));
    ASSERT_TRUE(store->Modify({1, std::string("png"), bytes}));
  };
  setPicture("picture before");
  user().Click("超级按钮_备份");
  const GbText archive = BackupFolder() + "\\" + Backups()[1];
  setPicture("picture after");
  // A slot filled after the backup is empty again once it is restored.
  const GbText later = temp.Path() + "\\later.png";
  ASSERT_TRUE(WriteFileAtomically(later, EncodePng(4, 4, std::vector<std::uint8_t>(64, 90))));
  desktop().dialogs.AnswerNextFileDialog(later);
  // Fills slot 2 through the program's own picker, which takes the PNG path from the answered
  // dialog.
  app().emoticons.PickPictureForSlot(2);
  ASSERT_TRUE(app().emoticons.SlotFilled(2));

  RestoreFrom(archive);

  EXPECT_EQ(TakeTip(), "OK 数据已还原~ 5");
  // Both the shown widget and the temporary file that is sent carry the restored bytes.
  EXPECT_EQ(widgets().Get(widgets().FindByTag(kFirstCustomPictureTag)).picture, "picture before");
  EXPECT_EQ(ReadWholeFile(CustomEmoticonTempPath(desktop().shell, 1, "png")), "picture before");
  // The restore also empties slot 2, which the archive knows nothing of.
  EXPECT_FALSE(app().emoticons.SlotFilled(2));
  EXPECT_TRUE(widgets().Get(widgets().FindByTag(kFirstCustomPictureTag + 1)).picture.empty());
}

TEST_F(BackupRestoreTest, CancelledRestoreChangesNothingAndRestoresTheWindowStyle) {
  Start();
  const auto before = Snapshot(NativeDataFolder());
  // An empty answer cancels: no tip, no change to the data folder, and the window style is put
  // back.
  RestoreFrom("");
  EXPECT_EQ(TakeTip(), "");
  EXPECT_EQ(Snapshot(NativeDataFolder()), before);
  EXPECT_FALSE(Activatable());
}

TEST_F(BackupRestoreTest, ArchiveOfInfoZipIsRestoredWithItsGbkNameAndNothingElse) {
  Start();
  const fs::path tree = fs::path(temp.Path()) / "tree";
  fs::create_directories(tree / "pictures");
  ASSERT_TRUE(CopyFileOver(StorePath(1), temp.Path() + "/tree/Data.edb"));
  std::ofstream(tree / "pictures" / "a.png") << "not really a png";
  std::ofstream(tree / "\xD6\xD0\xCE\xC4.txt") << "gbk name";  // 中文.txt in GBK bytes
  std::ofstream(tree / "\xCA\xB9\xD3\xC3\xCB\xB5\xC3\xF7.TXT") << "help";  // 使用说明.TXT in GBK bytes
  // Group 1 is rewritten after the copy, so only the archive holds the two original replies.
  ASSERT_TRUE(DeleteFileAt(StorePath(1)));
  WriteStore(1, {Reply("x")});
  const std::string archive = temp.Path() + "/from-zip.oO";
  // LC_ALL=C keeps zip from converting the GBK names, so they are stored as raw bytes. -n .png
  // stores the picture uncompressed, so the archive mixes stored and deflated entries.
  const std::string zip = "cd '" + tree.string() + "' && LC_ALL=C zip -q -r -n .png '" + archive + "' .";
  ASSERT_EQ(std::system(zip.c_str()), 0);

  RestoreFrom(archive);

  // "pictures\", "pictures\a.png" and "中文.txt" are no files of ours.
  EXPECT_EQ(TakeTip(), "OK 数据已还原~ 另有3个无关文件未还原 8");
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{Reply("您好，在的"), Reply("稍等")}));
  // A help file named in GBK is one of the program's own files and comes back.
  EXPECT_EQ(ReadWholeFile(DataFolder() + "\\使用说明.TXT"), "help");
  EXPECT_FALSE(PathExists(DataFolder() + "\\pictures"));
  EXPECT_FALSE(PathExists(DataFolder() + "\\中文.txt"));
}

// Only the files the program keeps in its data folder come back; every other name, however it
// is spelled, is left out, counted in the tip and named in the diagnostic log.
TEST_F(BackupRestoreTest, RestorePutsBackOnlyTheProgramsOwnFiles) {
  // The two original replies, read before group 1 is overwritten.
  const std::string backedUp = *ReadWholeFile(StorePath(1));
  ASSERT_TRUE(DeleteFileAt(StorePath(1)));
  WriteStore(1, {Reply("改过了")});
  Start();
  // Seven names: a parent escape, device names with superscript digits, a program, a nested path,
  // a longer name that starts like the store, and the program's own file name.
  const char* skipped[] = {"..\\x", "COM¹.txt", "lpt²", "evil.exe", "sub\\Set up.ini",
                           "Data.edb.exe", "Quillo.exe"};
  RawZip zip;
  zip.Add("data.EDB", backedUp);  // Windows names ignore letter case
  for (const char* name : skipped) zip.Add(name, "evil");

  RestoreFrom(WriteArchive(zip.Bytes()));
  desktop().loop.JoinWorkers();

  EXPECT_EQ(TakeTip(), "OK 数据已还原~ 另有7个无关文件未还原 8");
  EXPECT_EQ(ReadStore(1), (std::vector<PhraseEntry>{Reply("您好，在的"), Reply("稍等")}));
  EXPECT_EQ(Rows(1)[0].comment, "您好，在的");
  std::vector<std::string> files;
  // Walks everything under the temporary folder, so a file that escaped the data folder is found
  // too.
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(temp.Path()))) {
    files.push_back(entry.path().filename().string());
  }
  // Quillo.exe is left out of this check because the program file already exists under Programs.
  for (const char* landed : {"x", "COM¹.txt", "lpt²", "evil.exe", "sub", "Data.edb.exe"}) {
    EXPECT_EQ(std::count(files.begin(), files.end(), GbToUtf8(landed)), 0) << landed;
  }
  // The nested name must not land in the data folder under its last part either.
  EXPECT_NE(ReadWholeFile(DataFolder() + "\\Set up.ini"), "evil");
  const GbText log = ReadWholeFile(DataFolder() + "\\诊断日志.txt").value_or("");
  // The log names each of the seven skipped entries.
  for (const char* name : skipped) EXPECT_NE(log.find(name), std::string::npos) << name;
}

// When a replaced file cannot be put back after a failed move, the folder holding it is the
// only copy: it stays, the user is told where, and a later restore leaves it alone.
TEST_F(BackupRestoreTest, FailedPutBackKeepsTheReplacedFilesAndSaysWhere) {
  const std::string backedUp = *ReadWholeFile(StorePath(1));
  ASSERT_TRUE(DeleteFileAt(StorePath(1)));
  WriteStore(1, {Reply("改过了")});
  // The current store, which a failed restore must leave in the undo folder.
  const std::string current = *ReadWholeFile(StorePath(1));
  Start();
  RawZip zip;
  zip.Add("Data.edb", backedUp);
  const GbText archive = WriteArchive(zip.Bytes());
  const GbText undo = DataFolder() + "~还原前";
  // The refusal lasts only for the first restore; the second restore below runs after the
  // destructor has called RefuseRenamesInto again.
  struct RefusedRenames {
    explicit RefusedRenames(const GbText& folder) { RefuseRenamesInto(folder); }
    ~RefusedRenames() { RefuseRenamesInto(""); }
  };
  {
    RefusedRenames refused(DataFolder());
    RestoreFrom(archive);
  }
  // The tip names the undo folder, where the replaced store is now the only copy.
  EXPECT_EQ(TakeTip(), "NO 还原失败！原来的文件在 " + undo + " 15");
  EXPECT_EQ(ReadWholeFile(undo + "\\Data.edb"), current);

  // Renames are allowed again, yet the restore still fails rather than overwrite the kept undo
  // folder.
  RestoreFrom(archive);
  EXPECT_EQ(TakeTip(), "NO 还原失败！原来的文件在 " + undo + " 15");
  EXPECT_EQ(ReadWholeFile(undo + "\\Data.edb"), current);
}

// Each archive is refused as a whole: the data folder stays byte for byte as it was.
TEST_F(BackupRestoreTest, MaliciousOrBrokenArchivesLeaveTheDataFolderUnchanged) {
  Start();
  user().Click("超级按钮_备份");
  const std::string good = *ReadWholeFile(BackupFolder() + "\\" + Backups()[1]);
  // Offset of the last central directory header. Its CRC field lies 16 bytes in, after the
  // signature and six two-byte fields.
  const std::size_t centralAt = good.rfind(std::string("PK\x01\x02", 4));

  // Names that are none of the program's files: such an archive holds nothing to restore.
  auto withEntry = [](const std::string& name) {
    RawZip zip;
    zip.Add(name, "evil");
    return zip.Bytes();
  };
  std::string bomb;
  {
    // 64 MiB of zeros deflate to very little, but the directory states 4,096 unpacked bytes, so
    // unpacking runs far past the stated size.
    const std::string zeros(64 << 20, '\0');
    RawZip zip;
    zip.AddDeflated("Data.edb", Deflate(zeros), crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), zeros.size()), 4096);
    bomb = zip.Bytes();
  }
  std::string statedHuge;
  {
    RawZip zip;
    // Three empty streams, each stated as 0xFFFFFFF0 unpacked bytes. Their CRC of 0 is that of
    // empty data.
    for (int i = 0; i < 3; ++i) zip.AddDeflated("big" + std::to_string(i), Deflate(""), 0, 0xFFFFFFF0u);
    statedHuge = zip.Bytes();
  }
  std::string manyEntries;
  {
    RawZip zip;
    // 100,000 empty entries; Bytes states the count cut to 34,464.
    for (int i = 0; i < 100000; ++i) zip.Add(std::to_string(i) + ".f", "");
    manyEntries = zip.Bytes();
  }
  std::string badStore;
  {
    RawZip zip;
    zip.Add("Data.edb", "this is no record store");
    badStore = zip.Bytes();
  }
  std::string wrongCrc = good;
  // Flips bits in the stated CRC of the last entry in the central directory only; its local header
  // and data stay intact.
  wrongCrc[centralAt + 16] ^= 0x55;

  const std::pair<const char*, std::string> cases[] = {
      {"zip-slip with ..\\", withEntry("..\\escaped.txt")},
      {"zip-slip with ../", withEntry("../escaped.txt")},
      {"zip-slip inside a path", withEntry("sub/../../escaped.txt")},
      {"absolute path", withEntry("/tmp/escaped.txt")},
      {"absolute path with \\", withEntry("\\escaped.txt")},
      {"drive letter", withEntry("C:/escaped.txt")},
      {"drive-relative", withEntry("C:escaped.txt")},
      {"device name", withEntry("NUL")},
      {"device name with extension", withEntry("sub/com1.txt")},
      {"stream", withEntry("Data.edb:stream")},
      {"only a program", withEntry("evil.exe")},
      {"bomb beyond the stated size", bomb},
      {"sizes stated beyond the bound", statedHuge},
      {"100,000 tiny entries", manyEntries},
      {"truncated", good.substr(0, good.size() * 2 / 3)},
      {"wrong CRC", wrongCrc},
      {"store that does not open", badStore},
      {"not an archive at all", "hello"},
  };
  // The snapshot is taken per case, so each case is compared with the state just before it.
  for (const auto& [what, bytes] : cases) {
    const auto before = Snapshot(NativeDataFolder());
    RestoreFrom(WriteArchive(bytes));
    EXPECT_EQ(TakeTip(), "NO 还原失败！ 4") << what;
    EXPECT_EQ(Snapshot(NativeDataFolder()), before) << what;
    // No escaping entry may have been written at the top of the temporary folder.
    EXPECT_FALSE(fs::exists(fs::path(temp.Path()) / "escaped.txt")) << what;
    EXPECT_FALSE(PathExists(DataFolder() + "~还原中")) << what;
  }
  // After all eighteen refusals, group 1 still shows its two entries.
  EXPECT_EQ(Rows(1).size(), 2u);
}

TEST(BackupArchiveName, FollowsTheClockKind) {
  struct Case {
    LocalDateTime time;
    bool hour24;
    int attempt;
    const char* name;
  };
  // Midnight on a 12-hour clock is written 12 and noon stays 12. Attempt 1 adds no suffix, while
  // attempt 3 adds _3.
  const Case cases[] = {
      {{2019, 9, 13, 15, 30, 45}, true, 1, "备份20190913153045.oO"},
      {{2019, 9, 13, 15, 30, 45}, false, 1, "备份20190913033045.oO"},
      {{2019, 9, 13, 0, 5, 9}, false, 1, "备份20190913120509.oO"},
      {{2019, 9, 13, 0, 5, 9}, true, 1, "备份20190913000509.oO"},
      {{2019, 9, 13, 12, 0, 0}, false, 1, "备份20190913120000.oO"},
      {{2020, 1, 2, 3, 4, 5}, true, 3, "备份20200102030405_3.oO"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupArchiveName(c.time, c.hour24, c.attempt), c.name);
}

}  // namespace
}  // namespace quillo
