#include "core/storage/settings_file.h"

#include <cstdint>

#include "core/storage/file.h"

namespace quillo {
namespace {

// A settings file is a few kilobytes; anything this large is not one of ours and is left alone.
constexpr std::uint64_t kMaxFileBytes = 32u << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// One line of the file, classified.
struct ParsedLine {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string_view name;      // section or key name, blanks trimmed
  std::size_t valueStart = 0;  // offset in the line just after the "=" of a key line
};

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  const std::size_t indent = line.find_first_not_of(" \t");
  if (indent == std::string_view::npos) return parsed;
  const std::string_view rest = line.substr(indent);
  if (rest[0] == '[') {
    // The "]" must stand as a character of its own: it is also a trail byte in GBK.
    if (const std::size_t close = FindLastAsciiChar(rest, ']'); close != 0) {
      parsed.kind = ParsedLine::kSection;
      parsed.name = TrimBlanks(rest.substr(1, close - 2));
    }
    return parsed;
  }
  if (rest[0] == ';') return parsed;
  // "=" (0x3D) is never part of a multi-byte character, so a byte search is safe.
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.name = TrimBlanks(rest.substr(0, equals));
  if (parsed.name.empty()) return parsed;
  parsed.kind = ParsedLine::kKey;
  parsed.valueStart = indent + equals + 1;
  return parsed;
}

// Where a key is, or where it would go, in one pass over the content.
struct KeyPlace {
  bool sectionFound = false;
  bool keyFound = false;
  std::size_t valueStart = 0;  // the key's value bytes, when found
  std::size_t valueEnd = 0;
  std::size_t insertAt = 0;    // after the section's last key line (or its header), when not
  bool insertNeedsLineEnd = false;  // that line is the file's last and has no line end
};

KeyPlace FindKey(std::string_view content, std::string_view section, std::string_view key) {
  KeyPlace place;
  bool inSection = false;
  std::size_t start = content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = content.size();
    std::size_t next = end;
    if (next < content.size()) next += content.compare(next, 2, kLineEnd) == 0 ? 2 : 1;

    const ParsedLine line = ParseLine(content.substr(start, end - start));
    if (line.kind == ParsedLine::kSection) {
      if (inSection) break;  // the first section of that name has ended
      if (EqualsIgnoringAsciiCase(line.name, section)) {
        place.sectionFound = inSection = true;
        place.insertAt = next;
        place.insertNeedsLineEnd = next == end;
      }
    } else if (line.kind == ParsedLine::kKey && inSection) {
      place.insertAt = next;
      place.insertNeedsLineEnd = next == end;
      if (EqualsIgnoringAsciiCase(line.name, key)) {
        place.keyFound = true;
        place.valueStart = start + line.valueStart;
        place.valueEnd = end;
        break;
      }
    }
    start = next;
  }
  return place;
}

bool EndsAtLineStart(std::string_view content) {
  return content.empty() || content == kUtf8Bom || content.back() == '\n' || content.back() == '\r';
}

// A name can be stored when its line reads back as exactly that name.
bool CanStoreSection(std::string_view section) {
  if (section.empty() || section.find_first_of("\r\n") != std::string_view::npos) return false;
  GbText line = "[";
  line.append(section).append("]");
  const ParsedLine parsed = ParseLine(line);
  return parsed.kind == ParsedLine::kSection && parsed.name == section;
}

bool CanStoreKey(std::string_view key) {
  if (key.empty() || key.find_first_of("\r\n") != std::string_view::npos) return false;
  GbText line(key);
  line.append("=");
  const ParsedLine parsed = ParseLine(line);
  return parsed.kind == ParsedLine::kKey && parsed.name == key;
}

// The file's content; an empty text when there is no file, nothing when it cannot be read.
std::optional<GbText> LoadContent(std::string_view path) {
  if (!PathExists(path)) return GbText();
  std::optional<File> file = File::Open(path, FileMode::kRead);
  if (!file) return std::nullopt;
  const std::optional<std::uint64_t> size = file->Size();
  if (!size || *size > kMaxFileBytes) return std::nullopt;
  GbText content(static_cast<std::size_t>(*size), '\0');
  if (!file->ReadAt(0, content.data(), content.size())) return std::nullopt;
  return content;
}

}  // namespace

GbText ReadSettingFrom(std::string_view content, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (section.empty() || key.empty()) return GbText(defaultValue);
  const KeyPlace place = FindKey(content, section, key);
  if (!place.keyFound) return GbText(defaultValue);
  const std::string_view value =
      TrimBlanks(content.substr(place.valueStart, place.valueEnd - place.valueStart));
  return CutToBytes(value, kMaxSettingBytes);
}

std::optional<GbText> WriteSettingTo(std::string_view content, std::string_view section,
                                     std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (!CanStoreSection(section) || !CanStoreKey(key)) return std::nullopt;
  value = value.substr(0, value.find_first_of("\r\n"));

  const KeyPlace place = FindKey(content, section, key);
  GbText result;
  result.reserve(content.size() + section.size() + key.size() + value.size() + 8);
  if (place.keyFound) {
    result.append(content.substr(0, place.valueStart)).append(value);
    result.append(content.substr(place.valueEnd));
  } else if (place.sectionFound) {
    result.append(content.substr(0, place.insertAt));
    if (place.insertNeedsLineEnd) result.append(kLineEnd);
    result.append(key).append("=").append(value).append(kLineEnd);
    result.append(content.substr(place.insertAt));
  } else {
    result.append(content);
    if (!EndsAtLineStart(content)) result.append(kLineEnd);
    result.append("[").append(section).append("]").append(kLineEnd);
    result.append(key).append("=").append(value).append(kLineEnd);
  }
  return result;
}

GbText SettingsFile::ReadSetting(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  const std::optional<GbText> content = LoadContent(path_);
  if (!content) return GbText(defaultValue);
  return ReadSettingFrom(*content, section, key, defaultValue);
}

int SettingsFile::ReadSettingInt(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  return LeadingInteger(ReadSetting(section, key, defaultValue));
}

bool SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                std::string_view value) {
  const std::optional<GbText> content = LoadContent(path_);
  if (!content) return false;
  const std::optional<GbText> updated = WriteSettingTo(*content, section, key, value);
  if (!updated) return false;
  if (*updated == *content) return true;
  return WriteFileAtomically(path_, *updated);
}

}  // namespace quillo
