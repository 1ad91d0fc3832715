/*
 * Keeps the open record stores by alias and tracks which one is current. Entries are held through
 * unique_ptr, so `current_` and the store pointers handed out stay valid while the vector grows or
 * shrinks. Every removal clears `current_` when it points at a removed entry, so it never dangles.
 */
#include <algorithm>

#include "core/record_store.h"

namespace quillo {
namespace {

std::string_view FileNameOf(std::string_view path) {
  return path.substr(FindLastAsciiChar(path, '\\'));
}

}  // namespace

RecordStore* OpenStores::Open(std::string_view path, std::string_view alias, bool readOnly,
                              std::string_view password) {
  // Opening under an alias that is already used closes that store first, with the alias compared
  // ignoring ASCII case. If the new open then fails, the old store stays closed.
  std::erase_if(open_, [&](const std::unique_ptr<Entry>& entry) {
    bool closing = EqualsIgnoringAsciiCase(entry->alias, alias);
    if (closing && entry.get() == current_) current_ = nullptr;
    return closing;
  });
  std::optional<RecordStore> store = RecordStore::Open(path, readOnly, password);
  if (!store) return nullptr;
  open_.push_back(std::make_unique<Entry>(Entry{GbText(alias), GbText(path), std::move(*store)}));
  // A successful open always becomes the current store.
  current_ = open_.back().get();
  return &current_->store;
}

RecordStore* OpenStores::Current() { return current_ ? &current_->store : nullptr; }

void OpenStores::Close(std::string_view aliasOrPath) {
  std::erase_if(open_, [&](const std::unique_ptr<Entry>& entry) {
    // One name closes every entry that matches it as an alias, a file name or a full path, so more
    // than one store may close.
    bool closing = EqualsIgnoringAsciiCase(entry->alias, aliasOrPath) ||
                   EqualsIgnoringAsciiCase(FileNameOf(entry->path), aliasOrPath) ||
                   EqualsIgnoringAsciiCase(entry->path, aliasOrPath);
    if (closing && entry.get() == current_) current_ = nullptr;
    return closing;
  });
}

void OpenStores::CloseAll() {
  open_.clear();
  current_ = nullptr;
}

}  // namespace quillo
