// Fills a data folder with three new phrase stores of realistic entries, for benchmarks and
// journeys that need a large library. Usage: make_sample_stores FOLDER COUNT [PASSWORD]
// (FOLDER in the host's UTF-8; the stores get PASSWORD, by default the program's default).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/application.h"
#include "core/file.h"
#include "core/record_store.h"

namespace {

std::string Entry(int group, int number) {
  std::string text = "您好，这是第" + std::to_string(group) + "组的第" + std::to_string(number) +
                     "条回复。";
  for (int line = 0; line < number % 4; ++line) text += "\r\n请稍等，马上为您处理～";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_sample_stores FOLDER COUNT [PASSWORD]\n");
    return 2;
  }
  const quillo::GbText folder = quillo::Utf8ToGb(argv[1]);
  const int count = std::atoi(argv[2]);
  const std::string password = argc > 3 ? argv[3] : quillo::kDefaultStorePassword;
  const char* names[] = {"\\Data.edb", "\\Data2.edb", "\\Data3.edb"};
  for (int group = 1; group <= 3; ++group) {
    const quillo::GbText path = folder + names[group - 1];
    quillo::DeleteFileAt(path);  // replaces what is there
    if (!quillo::RecordStore::Create(path, quillo::PhraseTableFields())) return 1;
    std::optional<quillo::RecordStore> store = quillo::RecordStore::Open(path, false, "");
    if (!store) return 1;
    std::vector<quillo::Record> records;
    for (int number = 1; number <= count; ++number) {
      const std::string content = Entry(group, number);
      records.push_back({0, number % 10 == 0 ? 3 : 0, quillo::CutToBytes(content, 60), content});  // every tenth a web page
    }
    if (!store->AppendAll(records) || !store->SetPassword(password)) return 1;
  }
  return 0;
}
