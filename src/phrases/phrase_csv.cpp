#include "phrases/phrase_csv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/storage/file.h"
#include "core/text/web_address.h"
#include "phrases/entry_text.h"

namespace quillo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kColumnNames[] = {"分组", "类型", "备注", "内容"};
enum Column { kGroupColumn, kKindColumn, kCommentColumn, kContentColumn, kColumnCount };

void AppendField(std::string_view field, std::string& out) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// UTF-8 as the standard defines it: no overlong forms, surrogates or points past U+10FFFF.
bool IsUtf8(std::string_view bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = b[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > n || b[i + 1] < low || b[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (b[i + k] < 0x80 || b[i + k] > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

// Bytes that stand for characters: they come back unchanged through UTF-16, as the edit
// controls hold them and an export writes them.
bool IsGb18030(std::string_view text) { return FromUtf16(ToUtf16(text)) == text; }

enum class RowEnd { kRow, kEndOfText, kUnclosedQuote, kTextAfterQuote };

// The rows of CSV text one at a time. Quotes, commas and line breaks are ASCII and no byte of a
// multi-byte GB18030 character is one of them, so the text is split byte by byte. Outside quotes
// CRLF, LF and CR each end a row; inside quotes every byte is kept as it is.
class CsvRows {
 public:
  explicit CsvRows(std::string_view text) : text_(text) {}

  // The 1-based number of the row last read (its first line's row in a spreadsheet).
  int Row() const { return row_; }

  RowEnd Next(std::vector<GbText>& fields) {
    fields.clear();
    if (pos_ >= text_.size()) return RowEnd::kEndOfText;
    ++row_;
    while (true) {
      GbText& field = fields.emplace_back();
      if (pos_ < text_.size() && text_[pos_] == '"') {
        if (!ReadQuoted(field)) return RowEnd::kUnclosedQuote;
        if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineBreak()) return RowEnd::kTextAfterQuote;
      } else {
        // A quote inside an unquoted field is taken as it stands, as spreadsheets do.
        const std::size_t end = std::min(text_.find_first_of(",\r\n", pos_), text_.size());
        field.assign(text_.substr(pos_, end - pos_));
        pos_ = end;
      }
      if (pos_ >= text_.size()) return RowEnd::kRow;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      pos_ += text_.compare(pos_, 2, "\r\n") == 0 ? 2 : 1;
      return RowEnd::kRow;
    }
  }

 private:
  bool AtLineBreak() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

  // From the opening quote past the closing one; "" stands for one quote.
  bool ReadQuoted(GbText& field) {
    ++pos_;
    while (true) {
      const std::size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) return false;
      field.append(text_.substr(pos_, quote - pos_));
      pos_ = quote + 1;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        field += '"';
        ++pos_;
        continue;
      }
      return true;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int row_ = 0;
};

GbText RowFailure(int row, const GbText& reason) { return "第" + std::to_string(row) + "行：" + reason; }

int KindOfName(std::string_view name) {
  name = TrimBlanks(name);
  for (int kind = 0; kind < kEntryKindCount; ++kind) {
    if (name == kEntryKindNames[kind]) return kind;
  }
  return kTextReply;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Why the editor could not save this entry, or nothing when it could.
std::optional<GbText> EntryFault(const PhraseEntry& entry) {
  const GbText kindName = kEntryKindNames[entry.kind];
  if (entry.content.empty()) {
    return entry.kind == kPasswordInput ? GbText("密码是空的（导出时没有选含明文密码？）")
                                        : kindName + "的内容是空的";
  }
  if (entry.kind != kTextReply && HasLineBreak(entry.content)) return kindName + "的内容只能有一行";
  if (entry.kind == kOpenWebPage && !ParseWebAddress(entry.content)) return GbText("网址无效");
  if (entry.comment.size() > kCommentBytes) {
    return "备注有" + std::to_string(entry.comment.size()) + "字节，最多" + std::to_string(kCommentBytes) + "字节";
  }
  return std::nullopt;
}

bool AllEmpty(const std::vector<GbText>& fields) {
  for (const GbText& field : fields) {
    if (!field.empty()) return false;
  }
  return true;
}

}  // namespace

std::string WritePhraseCsv(std::string_view groupName, const std::vector<PhraseEntry>& entries) {
  std::string out(kByteOrderMark);
  out += GbToUtf8("分组,类型,备注,内容\r\n");
  const std::string group = GbToUtf8(groupName);
  for (const PhraseEntry& entry : entries) {
    AppendField(group, out);
    out += ',';
    if (IsEntryKind(entry.kind)) out += GbToUtf8(kEntryKindNames[entry.kind]);
    out += ',';
    AppendField(GbToUtf8(entry.comment), out);
    out += ',';
    AppendField(GbToUtf8(entry.content), out);
    out += "\r\n";
  }
  return out;
}

CsvImport ReadPhraseCsv(std::string_view bytes) {
  CsvImport result;
  GbText text;
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    if (!IsUtf8(bytes)) {
      result.failure = "文件标明是UTF-8编码，却含有不是UTF-8的字节";
      return result;
    }
    text = Utf8ToGb(bytes);
  } else {
    text = IsUtf8(bytes) ? Utf8ToGb(bytes) : GbText(bytes);
  }

  CsvRows rows(text);
  std::vector<GbText> fields;
  if (rows.Next(fields) != RowEnd::kRow || AllEmpty(fields)) {
    result.failure = "文件是空的";
    return result;
  }
  std::array<int, kColumnCount> columns;
  columns.fill(-1);
  for (int i = static_cast<int>(fields.size()) - 1; i >= 0; --i) {
    for (int column = 0; column < kColumnCount; ++column) {
      if (TrimBlanks(fields[i]) == kColumnNames[column]) columns[column] = i;
    }
  }
  if (columns[kKindColumn] < 0 || columns[kCommentColumn] < 0 || columns[kContentColumn] < 0) {
    result.failure = "第1行不是标题行：要有“类型,备注,内容”三列（“分组”列可有可无）";
    return result;
  }
  const std::size_t columnCount = fields.size();

  while (true) {
    const RowEnd end = rows.Next(fields);
    if (end == RowEnd::kEndOfText) break;
    if (end == RowEnd::kUnclosedQuote) {
      result.failure = RowFailure(rows.Row(), "引号没有结束");
      break;
    }
    if (end == RowEnd::kTextAfterQuote) {
      result.failure = RowFailure(rows.Row(), "引号结束后还有文字");
      break;
    }
    // Blank rows, as a spreadsheet leaves below its last entry, hold no entry.
    if (AllEmpty(fields)) continue;
    if (fields.size() != columnCount) {
      result.failure = RowFailure(rows.Row(), "有" + std::to_string(fields.size()) + "列，标题行有" +
                                                  std::to_string(columnCount) + "列");
      break;
    }
    if (!std::all_of(fields.begin(), fields.end(), IsGb18030)) {
      result.failure = RowFailure(rows.Row(), "含有无法识别的文字");
      break;
    }
    PhraseEntry entry{0, KindOfName(fields[columns[kKindColumn]]), std::move(fields[columns[kCommentColumn]]),
                      std::move(fields[columns[kContentColumn]])};
    if (std::optional<GbText> fault = EntryFault(entry)) {
      result.failure = RowFailure(rows.Row(), *fault);
      break;
    }
    if (IsBlankComment(entry.comment)) entry.comment = MakeComment(entry.kind, entry.content);
    result.entries.push_back(std::move(entry));
  }
  if (!result.failure.empty()) result.entries.clear();
  return result;
}

CsvImport ReadPhraseCsvFile(const GbText& path) {
  CsvImport failed;
  const std::optional<File> file = File::Open(path, FileMode::kRead);
  const std::optional<std::uint64_t> size = file ? file->Size() : std::nullopt;
  if (size && *size > kMaxCsvBytes) {
    failed.failure = "文件超过" + std::to_string(kMaxCsvBytes >> 20) + "MB，太大了";
    return failed;
  }
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    failed.failure = "文件读不出来";
    return failed;
  }
  return ReadPhraseCsv(*bytes);
}

}  // namespace quillo
