// Finding entries as the user types: the index over the three groups, kept current as their
// stores change, the search window that shows what it finds and delivers the chosen entry into
// the window that was in front, and the hotkey that opens it. The one owner of that state and
// of the hotkey's setting.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "delivery/delivery.h"
#include "phrases/phrase_library.h"
#include "search/search_index.h"
#include "ui/services.h"

namespace quillo {

// The most results the window lists.
inline constexpr std::size_t kSearchResultLimit = 50;

class Search {
 public:
  Search(const Services& services, PhraseLibrary& phrases, Delivery& delivery);

  // Start-up: registers the stored hotkey and shows it on the settings page.
  void RestoreHotkey();
  // At exit: the hotkey goes back to the other programs.
  void ReleaseHotkey();
  void Wire();

  // A registered hotkey was pressed: the search hotkey opens the window.
  void OnHotkey(int id);
  // Opens the window beside the caret of the window in front, and remembers that window.
  void Open();
  bool IsOpen() const { return open_; }
  // The hotkey's id, or 0 when none is registered (none chosen, or another program holds it).
  int HotkeyId() const { return hotkeyId_; }

 private:
  // The index (search_feed.cpp): each group's part is built off the UI thread from the entries
  // its list fill read, and from its store read again after each change; a change during a
  // build reads it once more afterwards.
  void ReadGroupAgain(int number);
  void StartGroupRead(int number);
  void TakeFilledEntries(int number, std::vector<PhraseEntry> entries);
  // Builds group `number`'s part on a worker from what `entries` gives there (nothing: the
  // index keeps what it has) and hands it to the index on the UI thread.
  void StartGroupBuild(int number, std::function<std::optional<std::vector<SearchEntry>>()> entries);

  // The window (search_window.cpp).
  void ShowResults();
  // When the last search stopped at the window's limit: finds all its query's matches on a
  // worker, so that the next keystroke checks only those; one at a time, for the query typed
  // when it starts.
  void FindAllMatches();
  void MoveSelection(int steps);
  // Closes the window; `giveFrontBack` brings the window that was in front back.
  void Close(bool giveFrontBack);
  // The selected result goes into the window that was in front, which comes back first.
  void DeliverResult(int row);
  void OnKey(Key key);

  // The hotkey (search_hotkey_setting.cpp).
  void UseHotkey(const GbText& text, bool save);

  Services services_;
  PhraseLibrary& phrases_;
  Delivery& delivery_;
  SearchIndex index_;
  struct GroupRead {
    bool running = false;
    bool again = false;
  };
  std::array<GroupRead, kGroupCount> reads_{};
  bool findingMatches_ = false;
  ControlId window_;
  ControlId query_;
  ControlId results_;
  std::vector<SearchHit> hits_;
  int selected_ = -1;  // the result Enter delivers; the list mirrors it
  bool open_ = false;
  WindowRef target_ = 0;  // the window in front when the search opened
  int hotkeyId_ = 0;
};

}  // namespace quillo
