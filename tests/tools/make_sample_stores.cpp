// Fills a data folder with three new phrase stores of realistic entries, for benchmarks and
// journeys that need a large library. Usage: make_sample_stores FOLDER COUNT [PASSWORD]
// With COUNT "kinds", group one holds one entry of each delivered kind: a reply (with an
// emoji, outside the BMP and every ANSI code page), a file to
// send (C:\发送测试.txt), a password, and a web page whose address names a program. With COUNT
// "placeholders", group one holds a reply that greets the person in the chat by name and tells
// the date. With COUNT "crafted", group one is a 0.3 MB file whose index claims four million
// records, all sharing one index page and one record, as a crafted file would.
// (FOLDER in the host's UTF-8; the stores get PASSWORD, by default the program's default).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "../support/crafted_store.h"

namespace {

std::string Entry(int group, int number) {
  std::string text = "您好，这是第" + std::to_string(group) + "组的第" + std::to_string(number) +
                     "条回复。";
  for (int line = 0; line < number % 4; ++line) text += "\r\n请稍等，马上为您处理～";
  return text;
}

std::vector<quillo::Record> SampleRecords(int group, const std::string& count) {
  std::vector<quillo::Record> records;
  if (count == "kinds") {
    if (group == 1) {
      records.push_back({0, 0, "您好", "您好，请问有什么可以帮您？😊"});
      records.push_back({0, 1, "发送：发送测试.txt", "C:\\发送测试.txt"});
      records.push_back({0, 4, "密码：P******1", "Pw+^%~(词)1"});
      records.push_back({0, 3, "网页：记事本", "www.\\..\\notepad.exe"});  // names a program
    }
    return records;
  }
  if (count == "placeholders") {
    if (group == 1) records.push_back({0, 0, "问候", "{对方|亲}您好，今天是{日期}"});
    return records;
  }
  for (int number = 1; number <= std::atoi(count.c_str()); ++number) {
    const std::string content = Entry(group, number);
    const int kind = number % 10 == 0 ? 3 : 0;  // every tenth a web page
    records.push_back({0, kind, quillo::CutToBytes(content, 60), content});
  }
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_sample_stores FOLDER COUNT [PASSWORD]\n");
    return 2;
  }
  const quillo::GbText folder = quillo::Utf8ToGb(argv[1]);
  const std::string count = argv[2];
  const std::string password = argc > 3 ? argv[3] : quillo::kDefaultStorePassword;
  const char* names[] = {"\\Data.edb", "\\Data2.edb", "\\Data3.edb"};
  for (int group = 1; group <= 3; ++group) {
    const quillo::GbText path = folder + names[group - 1];
    quillo::DeleteFileAt(path);  // replaces what is there
    if (count == "crafted" && group == 1) {
      const std::string crafted =
          quillo::testing::StoreClaimingRecords(4'000'000, quillo::testing::Claim::kSharedPagesAndRecord);
      if (!quillo::WriteFileAtomically(path, crafted)) return 1;
      continue;
    }
    if (!quillo::RecordStore::Create(path, quillo::PhraseTableFields())) return 1;
    std::optional<quillo::RecordStore> store = quillo::RecordStore::Open(path, false, "");
    if (!store) return 1;
    if (!store->AppendAll(SampleRecords(group, count)) || !store->SetPassword(password)) return 1;
  }
  return 0;
}
