// A group's entries as a CSV file, the form spreadsheets make and open: a header row naming the
// columns 分组, 类型, 备注, 内容, fields quoted where they hold commas, quotes or line breaks.
// Written as UTF-8 with a byte-order mark; read as UTF-8 with or without it, else as GB18030.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "phrases/group_store.h"

namespace quillo {

// The kinds by the names the editor's kind combo shows, in kind order.
inline constexpr const char* kEntryKindNames[] = {"快回语录", "发送文件", "打开文件", "打开网页", "密码输入"};
// A file larger than this is refused before it is read.
inline constexpr std::uint64_t kMaxCsvBytes = 256u << 20;

// The entries of the group named `groupName`, one row each, in order; every line ends in CRLF.
std::string WritePhraseCsv(std::string_view groupName, const std::vector<PhraseEntry>& entries);

struct CsvImport {
  std::vector<PhraseEntry> entries;
  // Empty when every row was read; else why nothing was, naming the first broken row.
  GbText failure;
};

// All or nothing: every row becomes an entry as the editor would save it (a blank comment is
// generated from the content), or the first row that could not be saved so is named in
// `failure`. The 分组 column is optional and not read; other unknown columns are ignored.
CsvImport ReadPhraseCsv(std::string_view bytes);

// The file at `path` read as ReadPhraseCsv reads bytes; a file too large or unreadable is a
// failure too.
CsvImport ReadPhraseCsvFile(const GbText& path);

}  // namespace quillo
