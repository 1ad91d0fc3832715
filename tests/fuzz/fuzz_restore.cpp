// Whole restores of generated backups. The input chooses each entry of an archive: its name from
// a table of names a crafted backup would use (the program's own files in any letter case, steps
// out of the folder, drives, device names, streams, folders) or one of its own making, and its
// content (a store that opens, one that does not, settings text, nothing, bytes of its own). The
// archive is written with the program's own writer, sometimes damaged, and restored into a scratch
// data folder the way the program restores one.
//
// Afterwards nothing beside the data folder has changed, no file in it but the program's own has
// changed or appeared, and each of the program's own files holds what it held or what an entry
// gave it. A restore that reports failure changed nothing; one that reports success put back
// every own file the archive names. An undamaged archive within the limits is restored exactly
// when it names each own file once, at least one, and each store among them opens.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "../support/crafted_store.h"
#include "core/archive/zip_archive.h"
#include "core/storage/data_folder.h"
#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "core/text/text.h"
#include "maintenance/restore.h"

namespace quillo {
namespace {

constexpr char kPassword[] = "317mqk9";

// The program's own files, as the program names them in the data folder.
const std::vector<std::string>& OwnNames() {
  static const std::vector<std::string> names = [] {
    const DataFiles files = DataFilesIn("");
    std::vector<std::string> own;
    for (const GbText* path : {&files.groupStores[0], &files.groupStores[1], &files.groupStores[2],
                               &files.emoticons, &files.settings, &files.help}) {
      own.push_back(path->substr(1));  // without the leading "\"
    }
    return own;
  }();
  return names;
}

// Names a crafted backup would give its entries. Those with Chinese in them are made from the
// program's own names, so that they hold the same bytes whichever compiler built the program.
const std::vector<std::string>& EntryNames() {
  static const std::vector<std::string> names = [] {
    std::string help = DataFilesIn("").help.substr(1);
    help.replace(help.size() - 3, 3, "txt");
    return std::vector<std::string>{
        "Data.edb", "data.EDB", "DATA2.EDB", "Data3.edb", "icon.edb", "Set up.ini", "SET UP.INI",
        help, kDiagnosticLogFileName + 1, "notes.txt", "sub\\Data.edb", "sub\\notes.txt",
        "..\\Data.edb", "..\\outside.txt", "..\\data\\Data.edb", "sub\\..\\..\\outside.txt",
        "\\Data.edb", "C:\\Data.edb", "C:Data.edb", "\\\\server\\share\\Data.edb",
        "COM\x81\x30\x86\x31.txt", "nul", "NUL.edb", "con\\Data.edb", "Data.edb.", "Data.edb ",
        "Data.edb:stream", "Set up.ini::$DATA", ".\\Data.edb", "data\\..\\Data.edb", "sub\\",
        "Data.edb\\", StagingFolderFor("data") + "\\Data.edb",
        "..\\" + UndoFolderFor("data") + "\\Data.edb"};
  }();
  return names;
}

bool Check(bool condition) {
  if (!condition) __builtin_trap();
  return true;
}

void Put(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Every file and folder under the root by its path there, in the system's text (the host's
// names are UTF-8); a folder stands as "<folder>".
std::map<GbText, std::string> Snapshot() {
  std::map<GbText, std::string> items;
  for (const auto& item : std::filesystem::recursive_directory_iterator(ScratchFolder())) {
    const GbText path = Utf8ToGb(item.path().string().substr(ScratchFolder().size() + 1));
    items[path] = item.is_directory() ? "<folder>" : Read(item.path());
  }
  return items;
}

// A phrase store with the program's password and a few records.
std::string OpeningStore() {
  const GbText path = ScratchFolder() + "/template.edb";
  std::filesystem::remove(path);
  std::optional<RecordStore> store;
  Check(RecordStore::Create(path, PhraseTableFields()) &&
        (store = RecordStore::Open(path, false, "")) && store->SetPassword(kPassword) &&
        store->Append({0, 0, std::string("问候"), std::string("您好，请问有什么可以帮您？")}) &&
        store->Append({0, 3, std::string("网址"), std::string("https://example.com")}));
  store.reset();
  std::string bytes = Read(path);
  std::filesystem::remove(path);
  return bytes;
}

const std::vector<std::string>& Contents() {
  static const std::vector<std::string> contents = {
      OpeningStore(),
      testing::StoreClaimingRecords(100'000, testing::Claim::kSharedPagesAndRecord),
      "[基本配置]\r\n密码=317mqk9\r\n",
      "",
      "使用说明\r\n",
  };
  return contents;
}

// The own file an archive entry stands for, judged apart from the restore's own rules.
std::optional<std::string> OwnNameOf(const ZipEntry& entry) {
  if (entry.IsFolder()) return std::nullopt;
  for (const std::string& own : OwnNames()) {
    if (EqualsIgnoringAsciiCase(entry.name, own)) return own;
  }
  return std::nullopt;
}

bool StoreOpens(const GbText& path) { return RecordStore::Open(path, true, kPassword).has_value(); }

}  // namespace
}  // namespace quillo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillo;
  FuzzedDataProvider input(data, size);
  const std::vector<std::string>& contents = Contents();
  const std::string& root = ScratchFolder();
  for (const auto& item : std::filesystem::directory_iterator(root)) {
    std::filesystem::remove_all(item.path());
  }
  // The data folder as a user has it: own files, a file of the user's, a subfolder.
  Put(root + "/outside.txt", "beside the data folder");
  Put(root + "/data/Data.edb", "old Data.edb");
  Put(root + "/data/Set up.ini", "old settings");
  Put(root + "/data/notes.txt", "the user's notes");
  Put(root + "/data/sub/Data.edb", "a store in a subfolder");

  // The archive, with what each entry holds.
  const bool damaged = input.ConsumeBool();
  const bool tight = input.ConsumeBool();
  const int count = input.ConsumeIntegralInRange(1, 8);
  const GbText archive = root + "/backup.zip";
  std::vector<std::string> written;
  {
    std::optional<ZipWriter> writer = ZipWriter::Create(archive);
    Check(writer.has_value());
    for (int i = 0; i < count; ++i) {
      const std::size_t nameIndex =
          input.ConsumeIntegralInRange<std::size_t>(0, EntryNames().size());
      const bool folder = input.ConsumeBool();
      const std::size_t contentIndex =
          input.ConsumeIntegralInRange<std::size_t>(0, contents.size());
      const std::string name = nameIndex < EntryNames().size()
                                   ? EntryNames()[nameIndex]
                                   : input.ConsumeRandomLengthString(40);
      const std::string content = contentIndex < contents.size()
                                      ? contents[contentIndex]
                                      : input.ConsumeRandomLengthString(2048);
      const bool added = folder ? writer->AddFolder(name, {}) : writer->AddBytes(name, content, {});
      if (!added) return 0;
      written.push_back(folder ? std::string() : content);
    }
    if (!writer->Finish()) return 0;
  }
  if (damaged) {
    std::string bytes = Read(archive);
    bytes[input.ConsumeIntegral<std::uint32_t>() % bytes.size()] ^=
        1 << input.ConsumeIntegralInRange(0, 7);
    Put(archive, bytes);
  }
  RestoreLimits limits;
  if (tight) {
    limits.maxBytes = input.ConsumeIntegralInRange<std::uint64_t>(0, 1 << 16);
    limits.maxEntries = input.ConsumeIntegralInRange<std::size_t>(0, 8);
  }

  // Which own files the archive names, read back as the restore reads it, and whether each
  // store among them opens: judged before the restore, in a folder of its own.
  std::map<std::string, std::vector<std::string>> own;
  bool storesOpen = true;
  std::optional<FileZipSource> source = FileZipSource::Open(archive);
  std::optional<std::vector<ZipEntry>> entries;
  if (source) entries = ReadZipDirectory(*source, 1000);
  const bool intact = !damaged && entries && entries->size() == written.size();
  for (std::size_t i = 0; intact && i < entries->size(); ++i) {
    const std::optional<std::string> name = OwnNameOf((*entries)[i]);
    if (!name) continue;
    own[*name].push_back(written[i]);
    if (name->ends_with(".edb")) {
      Put(root + "/probe/" + *name, written[i]);
      storesOpen = storesOpen && StoreOpens(root + "/probe/" + *name);
    }
  }
  std::filesystem::remove_all(root + "/probe");

  const std::map<GbText, std::string> before = Snapshot();
  const RestoreOutcome outcome = RestoreArchive(archive, root + "/data", limits, StoreOpens);
  const std::map<GbText, std::string> after = Snapshot();
  Check(outcome.keptUndoFolder.empty());  // moves within one folder do not fail here

  std::map<GbText, std::string> all = after;
  all.insert(before.begin(), before.end());
  for (const auto& item : all) {
    const GbText& path = item.first;
    const auto was = before.find(path);
    const auto is = after.find(path);
    const bool unchanged = (was == before.end()) == (is == after.end()) &&
                           (was == before.end() || was->second == is->second);
    bool ownFile = false;
    for (const std::string& name : OwnNames()) ownFile = ownFile || path == "data/" + name;
    // This build keeps the program's text literals in UTF-8 (clang has no GB18030 execution
    // charset), so the staging and undo folders' names end in a byte pair that swallows the
    // separator, and their files land beside the data folder under names of their own. The
    // program's GB18030 build puts them in the folders and removes those; here they are let be.
    if (path.starts_with(UndoFolderFor("data")) || path.starts_with(StagingFolderFor("data"))) {
      continue;
    }
    if (!outcome.restored || !ownFile) {
      if (!unchanged) std::fprintf(stderr, "changed: %s\n", GbToUtf8(path).c_str());
      Check(unchanged);
    } else if (!unchanged) {
      Check(is != after.end() &&
            std::find(written.begin(), written.end(), is->second) != written.end());
    }
  }
  if (!intact) return 0;
  bool once = !own.empty();
  for (const auto& file : own) once = once && file.second.size() == 1;
  if (!tight) Check(outcome.restored == (once && storesOpen));
  if (outcome.restored) {
    for (const auto& file : own) Check(after.at("data/" + file.first) == file.second.front());
  }
  return 0;
}
