#include "core/storage/record_store.h"

#include <algorithm>
#include <random>

#include "core/storage/file.h"
#include "core/storage/store_format.h"

namespace quillo {

using store::Extent;
using store::IndexEntry;
using store::kDataStart;
using store::kPageRecords;
using store::kSlotSize;

namespace {

// Neighbouring blobs are read together when the gap between them is at most this, up to
// kReadRunBytes at a time: loading a store costs a few large reads, not one per record.
constexpr std::uint64_t kReadGapBytes = 4096;
constexpr std::uint64_t kReadRunBytes = 1 << 20;
// Writes rewrite the file once the space left behind outweighs the live data and this.
constexpr std::uint64_t kMinGarbageBytes = 64 * 1024;

// A committed state of a store file.
struct State {
  store::Meta meta;
  int activeSlot = 0;
  std::vector<FieldSpec> fields;
  std::vector<Extent> pages;
};

std::size_t PageCount(std::size_t records) { return (records + kPageRecords - 1) / kPageRecords; }

std::size_t RecordsInPage(std::size_t records, std::size_t page) {
  return std::min<std::size_t>(kPageRecords, records - page * kPageRecords);
}

bool WithinData(const Extent& extent, std::uint64_t fileEnd) {
  return extent.offset >= kDataStart && extent.offset <= fileEnd &&
         extent.length <= fileEnd - extent.offset;
}

bool ByOffset(const Extent& a, const Extent& b) { return a.offset < b.offset; }

// True when no two of `extents`, given in the order of their offsets, share a byte; empty
// extents hold none.
bool SortedDisjoint(const std::vector<Extent>& extents) {
  std::uint64_t end = 0;
  for (const Extent& extent : extents) {
    if (extent.length == 0) continue;
    if (extent.offset < end) return false;
    end = extent.End();
  }
  return true;
}

// True when no two of `extents` share a byte. As written, they mostly come in order already.
bool Disjoint(std::vector<Extent> extents) {
  if (!std::is_sorted(extents.begin(), extents.end(), ByOffset)) {
    std::sort(extents.begin(), extents.end(), ByOffset);
  }
  return SortedDisjoint(extents);
}

// The most records `fields` let `dataBytes` hold: each takes its index entry and its fields.
std::uint64_t RecordsThatFit(const std::vector<FieldSpec>& fields, std::uint64_t dataBytes) {
  const std::uint64_t perRecord = store::kEntryBytes + store::kMinFieldBytes * fields.size();
  return std::min<std::uint64_t>(store::kMaxRecords, dataBytes / perRecord);
}

std::optional<std::string> ReadExtent(const File& file, const Extent& extent) {
  std::string bytes(extent.length, '\0');
  if (!file.ReadAt(extent.offset, bytes.data(), bytes.size()) ||
      store::Crc32(bytes) != extent.crc) {
    return std::nullopt;
  }
  return bytes;
}

// The state of the valid slot with the higher sequence number. A slot that fails its CRC is
// taken as a write that a crash cut short; a valid slot that does not fit the file is damage,
// and so are two valid slots with the same number that disagree: which is current is unknown.
// So is a state claiming more records than its bytes can hold, or parts sharing bytes.
std::optional<State> ReadState(const File& file) {
  std::optional<std::uint64_t> size = file.Size();
  std::string slots(kDataStart, '\0');
  if (!size || *size < kDataStart || !file.ReadAt(0, slots.data(), slots.size())) {
    return std::nullopt;
  }
  std::string_view view(slots);
  std::optional<store::Meta> a = store::DecodeMeta(view.substr(0, kSlotSize));
  std::optional<store::Meta> b = store::DecodeMeta(view.substr(kSlotSize));
  if (a && b && a->sequence == b->sequence && !(*a == *b)) return std::nullopt;
  State state;
  if (a && (!b || a->sequence >= b->sequence)) {
    state.meta = *a;
  } else if (b) {
    state.meta = *b;
    state.activeSlot = 1;
  } else {
    return std::nullopt;
  }
  const store::Meta& meta = state.meta;
  std::size_t pageCount = PageCount(meta.recordCount);
  if (meta.fileEnd < kDataStart || meta.fileEnd > *size ||
      !WithinData(meta.schema, meta.fileEnd) || !WithinData(meta.directory, meta.fileEnd) ||
      meta.directory.length != pageCount * store::kEntryBytes) {
    return std::nullopt;
  }
  std::optional<std::string> schema = ReadExtent(file, meta.schema);
  std::optional<std::vector<FieldSpec>> fields;
  if (schema) fields = store::DecodeSchema(*schema);
  // Checked before the directory is read, whose size follows from the count.
  if (!fields || meta.recordCount > RecordsThatFit(*fields, meta.fileEnd - kDataStart)) {
    return std::nullopt;
  }
  std::optional<std::string> directory = ReadExtent(file, meta.directory);
  std::optional<std::vector<Extent>> pages;
  if (directory) pages = store::DecodeExtents(*directory);
  if (!pages) return std::nullopt;
  for (std::size_t p = 0; p < pageCount; ++p) {
    if (!WithinData((*pages)[p], meta.fileEnd) ||
        (*pages)[p].length != RecordsInPage(meta.recordCount, p) * store::kEntryBytes) {
      return std::nullopt;
    }
  }
  std::vector<Extent> parts{meta.schema};
  parts.insert(parts.end(), pages->begin(), pages->end());
  parts.push_back(meta.directory);
  if (!Disjoint(std::move(parts))) return std::nullopt;
  state.fields = std::move(*fields);
  state.pages = std::move(*pages);
  return state;
}

// Appends the entries of index page `page` to `out`.
bool ReadPage(const File& file, const State& state, std::size_t page,
              std::vector<IndexEntry>& out) {
  std::optional<std::string> bytes = ReadExtent(file, state.pages[page]);
  std::size_t first = out.size();
  if (!bytes || !store::DecodeEntries(*bytes, out)) return false;
  return std::all_of(out.begin() + first, out.end(), [&](const IndexEntry& entry) {
    return WithinData(entry.blob, state.meta.fileEnd);
  });
}

// True when the blobs of `entries` share no byte with each other or with the rest of `state`.
// Records as written lie in the order of their numbers: then one pass over them decides, and
// only a store whose records were moved by edits is sorted.
bool BlobsOwnTheirBytes(const State& state, const std::vector<IndexEntry>& entries) {
  std::vector<Extent> parts = state.pages;
  parts.reserve(parts.size() + 2 + entries.size());
  parts.push_back(state.meta.schema);
  parts.push_back(state.meta.directory);
  std::sort(parts.begin(), parts.end(), ByOffset);  // one index page per 256 records
  const std::ptrdiff_t structure = static_cast<std::ptrdiff_t>(parts.size());
  for (const IndexEntry& entry : entries) {
    if (entry.blob.length != 0) parts.push_back(entry.blob);
  }
  if (std::is_sorted(parts.begin() + structure, parts.end(), ByOffset)) {
    std::inplace_merge(parts.begin(), parts.begin() + structure, parts.end(), ByOffset);
  } else {
    std::sort(parts.begin(), parts.end(), ByOffset);
  }
  return SortedDisjoint(parts);
}

// The same for the records of every index page that can be read: a page that cannot be read
// leaves only its own records unreadable.
bool ReadableBlobsOwnTheirBytes(const File& file, const State& state) {
  std::vector<IndexEntry> entries;
  entries.reserve(state.meta.recordCount);
  for (std::size_t p = 0; p < state.pages.size(); ++p) {
    const std::size_t first = entries.size();
    if (!ReadPage(file, state, p, entries)) entries.resize(first);
  }
  return BlobsOwnTheirBytes(state, entries);
}

std::optional<std::vector<IndexEntry>> ReadIndex(const File& file, const State& state) {
  std::vector<IndexEntry> all;
  all.reserve(state.meta.recordCount);
  for (std::size_t p = 0; p < state.pages.size(); ++p) {
    if (!ReadPage(file, state, p, all)) return std::nullopt;
  }
  return all;
}

// Hands `use(i, blob)` the blob of every entry after checking its CRC, reading neighbours
// together.
template <typename Use>
bool ForEachBlobOf(const File& file, const std::vector<IndexEntry>& entries, Use& use) {
  std::vector<char> buffer;
  for (std::size_t first = 0; first < entries.size();) {
    const std::uint64_t runStart = entries[first].blob.offset;
    std::uint64_t runEnd = entries[first].blob.End();
    std::size_t last = first + 1;
    for (; last < entries.size(); ++last) {
      const Extent& next = entries[last].blob;
      if (next.offset < runEnd || next.offset - runEnd > kReadGapBytes ||
          next.End() - runStart > kReadRunBytes) {
        break;
      }
      runEnd = next.End();
    }
    if (buffer.size() < runEnd - runStart) buffer.resize(runEnd - runStart);
    if (!file.ReadAt(runStart, buffer.data(), runEnd - runStart)) return false;
    for (std::size_t i = first; i < last; ++i) {
      const Extent& blob = entries[i].blob;
      std::string_view bytes(buffer.data() + (blob.offset - runStart), blob.length);
      if (store::Crc32(bytes) != blob.crc || !use(i, bytes)) return false;
    }
    first = last;
  }
  return true;
}

// Hands `use(i, blob)` every record's blob in order, up to the first index page that cannot be
// read. Records sharing bytes would let a file hand over far more than it holds: then none is.
template <typename Use>
bool ForEachBlob(const File& file, const State& state, Use use) {
  std::vector<IndexEntry> entries;
  entries.reserve(state.meta.recordCount);
  std::size_t pagesRead = 0;
  while (pagesRead < state.pages.size() && ReadPage(file, state, pagesRead, entries)) ++pagesRead;
  entries.resize(std::min<std::size_t>(entries.size(), pagesRead * kPageRecords));
  return BlobsOwnTheirBytes(state, entries) && ForEachBlobOf(file, entries, use) &&
         pagesRead == state.pages.size();
}

// The state a store opened now would read, when it is the one `written` describes: a write is
// done only once the reader's own choice of slot lands on it.
std::optional<State> ReadBack(const File& file, const store::Meta& written) {
  std::optional<State> state = ReadState(file);
  if (!state || !(state->meta == written)) return std::nullopt;
  return state;
}

bool ReadRecord(const File& file, const State& state, const IndexEntry& entry, Record& out) {
  std::optional<std::string> bytes = ReadExtent(file, entry.blob);
  return bytes && store::DecodeRecord(state.fields, *bytes, out);
}

Sha256Digest PasswordHash(const std::array<std::uint8_t, 16>& salt, std::string_view password) {
  Sha256 hash;
  hash.Add(std::string_view(reinterpret_cast<const char*>(salt.data()), salt.size()));
  hash.Add(password);
  return hash.Finish();
}

bool PasswordMatches(const store::Meta& meta, std::string_view password) {
  if (!meta.hasPassword) return true;
  Sha256Digest given = PasswordHash(meta.salt, password);
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) difference |= given[i] ^ meta.passwordHash[i];
  return difference == 0;
}

// The record `base` with its leading fields replaced; nullopt when a value has the wrong type
// or there are more values than fields.
std::optional<Record> WithLeadingFields(const std::vector<FieldSpec>& fields, Record base,
                                        const Record& leading) {
  if (leading.size() > fields.size()) return std::nullopt;
  for (std::size_t i = 0; i < leading.size(); ++i) {
    bool isInt = std::holds_alternative<std::int32_t>(leading[i]);
    if (isInt != (fields[i].type == FieldType::kInt32)) return std::nullopt;
    base[i] =
        fields[i].type == FieldType::kText
            ? FieldValue(CutToBytes(std::get<std::string>(leading[i]), fields[i].maxTextBytes))
            : leading[i];
  }
  return base;
}

Record EmptyRecord(const std::vector<FieldSpec>& fields) {
  Record record;
  for (const FieldSpec& field : fields) {
    record.push_back(field.type == FieldType::kInt32 ? FieldValue(0) : FieldValue(std::string()));
  }
  return record;
}

bool ValidFields(const std::vector<FieldSpec>& fields) {
  return !fields.empty() && fields.size() <= store::kMaxFields &&
         std::all_of(fields.begin(), fields.end(), [](const FieldSpec& field) {
           return field.type == FieldType::kInt32 || field.type == FieldType::kText ||
                  field.type == FieldType::kBytes;
         });
}

store::Meta CommittedMeta(const store::Meta& base, std::uint64_t fileEnd, const Extent& schema,
                          const std::vector<IndexEntry>& entries, const std::vector<Extent>& pages,
                          const Extent& directory) {
  store::Meta meta = base;
  meta.sequence = base.sequence + 1;
  meta.fileEnd = fileEnd;
  meta.schema = schema;
  meta.directory = directory;
  meta.recordCount = static_cast<std::uint32_t>(entries.size());
  meta.liveBytes = std::uint64_t{schema.length} + directory.length;
  for (const IndexEntry& entry : entries) meta.liveBytes += entry.blob.length;
  for (const Extent& page : pages) meta.liveBytes += page.length;
  return meta;
}

std::string EncodePage(const std::vector<IndexEntry>& entries, std::size_t page) {
  std::string bytes;
  std::size_t count = RecordsInPage(entries.size(), page);
  bytes.reserve(count * store::kEntryBytes);
  store::AppendEntries(entries.data() + page * kPageRecords, count, bytes);
  return bytes;
}

// Bytes for a new file, written in large pieces as they accumulate.
class SequentialWriter {
 public:
  explicit SequentialWriter(File& file) : file_(file), buffer_(kDataStart, '\0') {}

  Extent Add(std::string_view bytes) {
    Extent extent{written_ + buffer_.size(), static_cast<std::uint32_t>(bytes.size()),
                  store::Crc32(bytes)};
    buffer_ += bytes;
    if (buffer_.size() >= kReadRunBytes) Flush();
    return extent;
  }
  std::uint64_t End() const { return written_ + buffer_.size(); }
  bool Flush() {
    ok_ = ok_ && file_.WriteAt(written_, buffer_.data(), buffer_.size());
    written_ += buffer_.size();
    buffer_.clear();
    return ok_;
  }

 private:
  File& file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  bool ok_ = true;
};

}  // namespace

class StoreHandle {
 public:
  StoreHandle(std::string_view path, bool readOnly, std::string_view password, File file,
              State state)
      : path_(path),
        readOnly_(readOnly),
        password_(password),
        file_(std::move(file)),
        state_(std::move(state)) {}

  const State& state() const { return state_; }
  int current() const { return current_; }
  const Record& currentRecord() const { return currentRecord_; }

  bool GoTo(int number) {
    current_ = 0;
    if (number < 1 || static_cast<std::uint32_t>(number) > state_.meta.recordCount) return false;
    std::size_t index = static_cast<std::size_t>(number - 1);
    std::size_t page = index / kPageRecords;
    if (cachedPage_ != page) {
      cachedPage_ = SIZE_MAX;
      cachedEntries_.clear();
      if (!ReadPage(file_, state_, page, cachedEntries_)) return false;
      cachedPage_ = page;
    }
    const IndexEntry& entry = cachedEntries_[index % kPageRecords];
    // A click reads one record without reading the whole index. Records sharing bytes could
    // make reading them one by one cost the file many times over: past the file's size, the
    // records are checked before any more is read.
    singleReadBytes_ += entry.blob.length;
    if (singleReadBytes_ > state_.meta.fileEnd && !RecordsOwnTheirBytes()) return false;
    if (!ReadRecord(file_, state_, entry, currentRecord_)) return false;
    current_ = number;
    return true;
  }

  std::optional<std::vector<Record>> ReadAll() const {
    std::vector<Record> records(state_.meta.recordCount);
    bool read = ForEachBlob(file_, state_, [&](std::size_t i, std::string_view blob) {
      return store::DecodeRecord(state_.fields, blob, records[i]);
    });
    if (!read) return std::nullopt;
    return records;
  }

  bool ForEachRecord(const std::function<void(int, const Record&)>& use) const {
    Record record;
    return ForEachBlob(file_, state_, [&](std::size_t i, std::string_view blob) {
      if (!store::DecodeRecord(state_.fields, blob, record)) return false;
      use(static_cast<int>(i + 1), record);
      return true;
    });
  }

  bool SetPassword(std::string_view password) {
    std::optional<Draft> draft = BeginWrite();
    if (!draft) return false;
    store::Meta& meta = draft->meta;
    meta.hasPassword = !password.empty();
    meta.salt = {};
    meta.passwordHash = {};
    if (meta.hasPassword) {
      std::random_device random;
      for (std::size_t i = 0; i < meta.salt.size(); i += 4) {
        std::uint32_t word = random();
        for (std::size_t j = 0; j < 4; ++j)
          meta.salt[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
      }
      meta.passwordHash = PasswordHash(meta.salt, password);
    }
    if (!Commit(*draft, current_)) return false;
    password_ = password;
    return true;
  }

  bool Append(const std::vector<Record>& leadingFieldsOfEach) {
    std::optional<Draft> draft = BeginWrite();
    if (!draft || draft->entries.size() + leadingFieldsOfEach.size() > store::kMaxRecords) {
      return false;
    }
    const std::vector<FieldSpec>& fields = draft->base.fields;
    for (const Record& leading : leadingFieldsOfEach) {
      std::optional<Record> record = WithLeadingFields(fields, EmptyRecord(fields), leading);
      if (!record) return false;
      draft->entries.push_back({draft->AddBlob(store::EncodeRecord(*record)), false});
    }
    return Commit(*draft, static_cast<int>(draft->entries.size()));
  }

  bool Modify(const Record& leading) {
    std::optional<Draft> draft = BeginWrite();
    if (!draft || current_ < 1 || static_cast<std::size_t>(current_) > draft->entries.size()) {
      return false;
    }
    IndexEntry& entry = draft->entries[current_ - 1];
    Record old;
    if (!ReadRecord(draft->file, draft->base, entry, old)) return false;
    std::optional<Record> record = WithLeadingFields(draft->base.fields, std::move(old), leading);
    if (!record) return false;
    entry.blob = draft->AddBlob(store::EncodeRecord(*record));
    return Commit(*draft, current_);
  }

  bool Exchange(int first, int second) {
    std::optional<Draft> draft = BeginWrite();
    if (!draft || first < 1 || second < 1 ||
        static_cast<std::size_t>(first) > draft->entries.size() ||
        static_cast<std::size_t>(second) > draft->entries.size()) {
      return false;
    }
    std::swap(draft->entries[first - 1], draft->entries[second - 1]);
    return Commit(*draft, current_);
  }

  bool MarkDeleted() {
    std::optional<Draft> draft = BeginWrite();
    if (!draft || current_ < 1 || static_cast<std::size_t>(current_) > draft->entries.size()) {
      return false;
    }
    draft->entries[current_ - 1].deleted = true;
    return Commit(*draft, current_);
  }

  bool Purge() {
    std::optional<Draft> draft = BeginWrite();
    if (!draft) return false;
    if (std::erase_if(draft->entries, [](const IndexEntry& entry) { return entry.deleted; }) == 0) {
      return true;
    }
    return Commit(*draft, 0);
  }

  bool Compact() {
    std::optional<Draft> draft = BeginWrite();
    return draft && Rewrite(*draft);
  }

 private:
  // A write in preparation, made against the latest committed state of the file.
  struct Draft {
    File file;
    State base;
    std::vector<IndexEntry> baseEntries;
    std::vector<IndexEntry> entries;
    store::Meta meta;
    std::string tail;  // bytes to append after the committed end

    Extent AddBlob(std::string_view bytes) {
      Extent extent{base.meta.fileEnd + tail.size(), static_cast<std::uint32_t>(bytes.size()),
                    store::Crc32(bytes)};
      tail += bytes;
      return extent;
    }
  };

  // Opens the file anew, as another handle may have written or rewritten it since, and checks
  // everything the write relies on before anything is written.
  std::optional<Draft> BeginWrite() {
    if (readOnly_) return std::nullopt;
    std::optional<File> file = File::Open(path_, FileMode::kReadWrite);
    if (!file) return std::nullopt;
    std::optional<State> base = ReadState(*file);
    // A state at the last sequence number has no successor the reader would prefer to it.
    if (!base || !PasswordMatches(base->meta, password_) || base->meta.sequence == UINT64_MAX) {
      return std::nullopt;
    }
    std::optional<std::vector<IndexEntry>> entries = ReadIndex(*file, *base);
    if (!entries || !BlobsOwnTheirBytes(*base, *entries)) return std::nullopt;
    store::Meta meta = base->meta;
    std::vector<IndexEntry> copy = *entries;
    return Draft{
        std::move(*file), std::move(*base), std::move(*entries), std::move(copy), meta, {}};
  }

  // Appends the changed pages and a new directory, syncs, then switches to the other slot.
  bool Commit(Draft& draft, int newCurrent) {
    if (draft.entries.size() > store::kMaxRecords) return false;
    const State& base = draft.base;
    std::vector<Extent> pages(PageCount(draft.entries.size()));
    bool pagesChanged = pages.size() != base.pages.size();
    for (std::size_t p = 0; p < pages.size(); ++p) {
      std::size_t first = p * kPageRecords;
      std::size_t count = RecordsInPage(draft.entries.size(), p);
      bool same = p < base.pages.size() && RecordsInPage(draft.baseEntries.size(), p) == count &&
                  std::equal(draft.entries.begin() + first, draft.entries.begin() + first + count,
                             draft.baseEntries.begin() + first);
      if (same) {
        pages[p] = base.pages[p];
      } else {
        pages[p] = draft.AddBlob(EncodePage(draft.entries, p));
        pagesChanged = true;
      }
    }
    Extent directory =
        pagesChanged ? draft.AddBlob(store::EncodeExtents(pages)) : base.meta.directory;
    store::Meta written = CommittedMeta(draft.meta, base.meta.fileEnd + draft.tail.size(),
                                        base.meta.schema, draft.entries, pages, directory);
    std::string slot = store::EncodeMeta(written);
    if (!draft.tail.empty() &&
        !(draft.file.WriteAt(base.meta.fileEnd, draft.tail.data(), draft.tail.size()) &&
          draft.file.Sync())) {
      return false;
    }
    if (!draft.file.WriteAt((1 - base.activeSlot) * kSlotSize, slot.data(), slot.size()) ||
        !draft.file.Sync()) {
      return false;
    }
    std::optional<State> committed = ReadBack(draft.file, written);
    if (!committed) return false;
    Adopt(std::move(draft.file), std::move(*committed), newCurrent);
    const store::Meta& meta = state_.meta;
    std::uint64_t garbage =
        meta.fileEnd - kDataStart - std::min(meta.liveBytes, meta.fileEnd - kDataStart);
    if (garbage > std::max({meta.liveBytes, kMinGarbageBytes, compactBackoff_})) {
      // Every try copies the whole file: after a failed one, wait until the garbage doubled.
      compactBackoff_ = Compact() ? 0 : garbage * 2;
    }
    return true;
  }

  // Writes the state of `draft` into a new file beside the store and renames it over the store.
  bool Rewrite(Draft& draft) {
    GbText temporary = path_ + ".tmp";
    DeleteFileAt(temporary);
    std::optional<File> file = File::Open(temporary, FileMode::kCreateNew);
    if (!file) return false;
    std::optional<store::Meta> meta = WriteCompacted(draft, *file);
    bool written = meta && ReadBack(*file, *meta);
    file->Close();
    if (!written) {
      DeleteFileAt(temporary);
      return false;
    }
    // Where the file system has no POSIX-semantics rename (FAT32, exFAT, many network folders),
    // a rename refuses a target that is open, even by us: our own handles go first.
    draft.file.Close();
    file_.Close();
    const bool renamed = RenameOver(temporary, path_);
    if (!renamed) DeleteFileAt(temporary);
    std::optional<File> reopened = File::Open(path_, FileMode::kReadWrite);
    std::optional<State> state;
    if (reopened) state = renamed ? ReadBack(*reopened, *meta) : ReadState(*reopened);
    if (!state) return false;
    Adopt(std::move(*reopened), std::move(*state), current_);
    return renamed;
  }

  // `draft` holds the committed state unchanged; deletion marks are kept. Returns the meta
  // written to both slots.
  std::optional<store::Meta> WriteCompacted(Draft& draft, File& file) {
    SequentialWriter out(file);
    Extent schema = out.Add(store::EncodeSchema(draft.base.fields));
    std::vector<IndexEntry> entries = draft.entries;
    bool copied = ForEachBlob(draft.file, draft.base, [&](std::size_t i, std::string_view blob) {
      entries[i].blob = out.Add(blob);
      return true;
    });
    if (!copied) return std::nullopt;
    std::vector<Extent> pages(PageCount(entries.size()));
    for (std::size_t p = 0; p < pages.size(); ++p) pages[p] = out.Add(EncodePage(entries, p));
    Extent directory = out.Add(store::EncodeExtents(pages));
    store::Meta meta = CommittedMeta(draft.meta, out.End(), schema, entries, pages, directory);
    std::string slot = store::EncodeMeta(meta);
    if (!out.Flush() || !file.WriteAt(0, slot.data(), slot.size()) ||
        !file.WriteAt(kSlotSize, slot.data(), slot.size()) || !file.Sync()) {
      return std::nullopt;
    }
    return meta;
  }

  bool RecordsOwnTheirBytes() {
    if (!recordsOwnTheirBytes_) recordsOwnTheirBytes_ = ReadableBlobsOwnTheirBytes(file_, state_);
    return *recordsOwnTheirBytes_;
  }

  void Adopt(File file, State state, int newCurrent) {
    file_ = std::move(file);
    state_ = std::move(state);
    cachedPage_ = SIZE_MAX;
    singleReadBytes_ = 0;
    recordsOwnTheirBytes_.reset();
    if (newCurrent > 0) {
      GoTo(newCurrent);
    } else {
      current_ = 0;
    }
  }

  GbText path_;
  bool readOnly_;
  GbText password_;
  File file_;
  State state_;
  std::uint64_t compactBackoff_ = 0;  // garbage to pass before the next try after a failed one
  std::size_t cachedPage_ = SIZE_MAX;
  std::vector<IndexEntry> cachedEntries_;
  std::uint64_t singleReadBytes_ = 0;  // blob bytes GoTo has read
  std::optional<bool> recordsOwnTheirBytes_;  // checked once single reads need it
  int current_ = 0;
  Record currentRecord_;
};

RecordStore::RecordStore(std::unique_ptr<StoreHandle> handle) : handle_(std::move(handle)) {}
RecordStore::~RecordStore() = default;
RecordStore::RecordStore(RecordStore&&) noexcept = default;
RecordStore& RecordStore::operator=(RecordStore&&) noexcept = default;

bool RecordStore::Create(std::string_view path, const std::vector<FieldSpec>& fields) {
  if (!ValidFields(fields)) return false;
  std::optional<File> file = File::Open(path, FileMode::kCreateNew);
  if (!file) return false;
  std::string schema = store::EncodeSchema(fields);
  Extent schemaExtent{kDataStart, static_cast<std::uint32_t>(schema.size()), store::Crc32(schema)};
  Extent directory{schemaExtent.End(), 0, store::Crc32({})};
  store::Meta meta = CommittedMeta({}, directory.End(), schemaExtent, {}, {}, directory);
  std::string slot = store::EncodeMeta(meta);
  std::string bytes(kDataStart, '\0');
  bytes.replace(0, slot.size(), slot);
  bytes.replace(kSlotSize, slot.size(), slot);
  bytes += schema;
  if (file->WriteAt(0, bytes.data(), bytes.size()) && file->Sync()) return true;
  file->Close();
  DeleteFileAt(path);
  return false;
}

std::optional<RecordStore> RecordStore::Open(std::string_view path, bool readOnly,
                                             std::string_view password) {
  std::optional<File> file = File::Open(path, readOnly ? FileMode::kRead : FileMode::kReadWrite);
  if (!file) return std::nullopt;
  std::optional<State> state = ReadState(*file);
  if (!state || !PasswordMatches(state->meta, password)) return std::nullopt;
  return RecordStore(
      std::make_unique<StoreHandle>(path, readOnly, password, std::move(*file), std::move(*state)));
}

const std::vector<FieldSpec>& RecordStore::Fields() const { return handle_->state().fields; }

int RecordStore::RecordCount() const { return static_cast<int>(handle_->state().meta.recordCount); }

bool RecordStore::GoTo(int number) { return handle_->GoTo(number); }

int RecordStore::CurrentRecord() const { return handle_->current(); }

std::optional<FieldValue> RecordStore::ReadField(int field) const {
  const Record& record = handle_->currentRecord();
  if (handle_->current() == 0 || field < 1 || static_cast<std::size_t>(field) > record.size()) {
    return std::nullopt;
  }
  return record[field - 1];
}

std::optional<std::int32_t> RecordStore::ReadInt(int field) const {
  std::optional<FieldValue> value = ReadField(field);
  if (!value || !std::holds_alternative<std::int32_t>(*value)) return std::nullopt;
  return std::get<std::int32_t>(*value);
}

std::optional<std::string> RecordStore::ReadBytes(int field) const {
  std::optional<FieldValue> value = ReadField(field);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(std::move(*value));
}

std::optional<std::vector<Record>> RecordStore::ReadAll() const { return handle_->ReadAll(); }

bool RecordStore::ForEachRecord(
    const std::function<void(int number, const Record& record)>& use) const {
  return handle_->ForEachRecord(use);
}

bool RecordStore::SetPassword(std::string_view password) { return handle_->SetPassword(password); }
bool RecordStore::Append(const Record& leadingFields) { return handle_->Append({leadingFields}); }
bool RecordStore::AppendAll(const std::vector<Record>& records) { return handle_->Append(records); }
bool RecordStore::Modify(const Record& leadingFields) { return handle_->Modify(leadingFields); }
bool RecordStore::Exchange(int first, int second) { return handle_->Exchange(first, second); }
bool RecordStore::MarkDeleted() { return handle_->MarkDeleted(); }
bool RecordStore::Purge() { return handle_->Purge(); }
bool RecordStore::Compact() { return handle_->Compact(); }

}  // namespace quillo
