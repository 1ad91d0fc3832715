// CSV import on arbitrary bytes: it never fails, refuses with a reason or reads entries the
// editor could save, and what it reads comes back the same through an export.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "phrases/entry_text.h"
#include "phrases/phrase_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quillo::CsvImport read =
      quillo::ReadPhraseCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.failure.empty()) {
    Check(read.entries.empty());
    return 0;
  }
  for (const quillo::PhraseEntry& entry : read.entries) {
    Check(quillo::IsEntryKind(entry.kind) && entry.invalid == 0);
    Check(!entry.content.empty() && entry.comment.size() <= quillo::kCommentBytes);
  }
  const std::string written = quillo::WritePhraseCsv("g,\"", read.entries);
  const quillo::CsvImport again = quillo::ReadPhraseCsv(written);
  Check(again.failure.empty() && again.entries.size() == read.entries.size());
  for (std::size_t i = 0; i < read.entries.size(); ++i) {
    Check(again.entries[i].kind == read.entries[i].kind && again.entries[i].content == read.entries[i].content);
  }
  Check(quillo::WritePhraseCsv("g,\"", again.entries) == written);
  return 0;
}
