// The phrase library: the three groups with their lists and stores, the group shown, the entry
// editor, the row action bar and the group settings. The one owner of the groups' state and of
// their settings.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "phrases/group_store.h"
#include "placement/placement.h"
#include "ui/services.h"

namespace quillo {

inline constexpr int kGroupCount = 3;
// The groups' names until the user names them.
inline constexpr const char* kInitialGroupNames[kGroupCount] = {"聊 天", "售 前", "售 后"};

struct PhraseGroup {
  int number = 0;  // 1-3
  ControlId list = kNoControl;
  ControlId button = kNoControl;
  // Whether the group's page is offered, and its name; the settings page and the group's
  // button show them.
  bool enabled = false;
  GbText name;
  // Records in the group's store. UI thread only: the list fill hands its count over there.
  int entryCount = 0;
  // The list fill has arrived; the store was written before it did, so the rows it read may be
  // stale.
  bool listFilled = false;
  bool writtenBeforeFilled = false;
  // While a batch of this group runs, the rows it sends stay selected under the pointer.
  bool selectionHeld = false;
  // The CSV file or https address the group follows (empty: none); its store holds the last
  // good copy of the file's entries. The version is the file's when it was last read (its size
  // and time, or the address's ETag and Last-Modified), so an unchanged file is not read again;
  // empty until one is read.
  GbText followedPath;
  GbText followedVersion;
  bool followReading = false;
  // A failed read was told; the next one is told only after a good read.
  bool followFailureTold = false;
};

// A followed https address as the network found it: unchanged since the version sent, or
// changed (its bytes and their version), or failed (why).
struct FollowedFetch {
  bool unchanged = false;
  std::optional<std::string> bytes{};
  GbText version{};
  GbText failure{};
};

struct CsvImport;
struct FollowRead;

class PhraseLibrary {
 public:
  PhraseLibrary(const Services& services, Placement& placement);

  // Start-up steps, in the order the start-up sequence calls them: the lists' background, the
  // list fill, the stored groups, the first group shown.
  void PaintListBackgrounds();
  void StartFillingGroupLists();
  void RestoreGroups();
  void SelectInitialGroup();
  void Wire();

  const PhraseGroup& Group(int number) const { return groups_[number - 1]; }
  // The group shown; before the first selection a group of number 0 with no list.
  const PhraseGroup& Current() const;
  // Group `number`'s store, in the data folder in use.
  const GbText& StorePath(int number) const;
  // Shows group `number`'s page.
  void SelectGroup(int number);
  // While a batch of group `number` runs, the pointer leaves its rows' selection alone.
  void HoldSelection(int number, bool held) { EditableGroup(number).selectionHeld = held; }
  // The stores were replaced (a restore): the lists fill again and the editor shows what the
  // current group's store holds now.
  void ReloadFromStores();
  // `stored`, row `row` of group `number`, names a file that is gone: its store and its row
  // mark it invalid.
  void MarkEntryInvalid(int number, int row, const PhraseEntry& stored);

  // What the subsystems above tell the library: whether row `row` of group one has a hotkey
  // (its hover text names the key), and that group one was disabled (its hotkeys go).
  std::function<bool(int row)> rowHasHotkey = [](int) { return false; };
  std::function<void()> onGroupOneDisabled = [] {};
  // Group `number`'s entries may have changed (its store was written), or its name or whether
  // it is enabled: what finds entries reads it again, once its list fill has arrived.
  std::function<void(int number)> onEntriesChanged = [](int) {};
  // The list fill read group `number`'s entries (at start-up, after a restore): the entries the
  // rows show, in list order, a record that could not be read standing as an empty entry. What
  // finds entries takes them instead of reading the store again.
  std::function<void(int number, std::vector<PhraseEntry> entries)> onEntriesRead = [](int, std::vector<PhraseEntry>) {};
  // Fetches a followed https address when it changed since `version`; the application sets it
  // over the network. Called on a worker thread.
  std::function<FollowedFetch(const GbText& address, const GbText& version)> fetchFollowedAddress =
      [](const GbText&, const GbText&) { return FollowedFetch{.failure = "没有网络"}; };

 private:
  PhraseGroup& EditableGroup(int number) { return groups_[number - 1]; }
  // The current group's entry count becomes `count`, the store's record count.
  void SetCurrentEntryCount(int count);
  // The current group's store, opened for one handler; check it before use.
  GroupStore OpenCurrentStore(bool readOnly);
  GroupStore OpenGroupStore(int number, bool readOnly);
  // Runs `handler` on the named control's event.
  void On(std::string_view control, EventKind kind, void (PhraseLibrary::*handler)());
  // Protects the passwords an earlier version left in the clear in `group`'s store.
  void ProtectStoredPasswords(const PhraseGroup& group);

  // The entry editor's fields (editor_fields.cpp): the serial numbers, the kind, and the input
  // that holds each kind's content.
  // The edit whose text is the content of an entry of `kind` (kNoControl for other kinds).
  ControlId KindInput(int kind) const;
  // Selected index of the kind combo (the kind itself).
  int SelectedKind() const;
  // The serial the editor shows, as an index (serial - 1); -1 for none.
  int SelectedSerialIndex() const { return editorSerial_; }
  // The editor shows serial index `serial`; the serial combo mirrors it.
  void ShowSerial(int serial);
  void SelectKind(int kind);
  // The serial combo holds "1" ... "count", none selected.
  void FillSerialNumbers(int count);
  void AppendSerialNumber();
  void RemoveLastSerialNumber();
  // Shows the input of `kind` and hides the others.
  void ShowInputOfKind(int kind);
  // The kind combo's own change: shows the new kind's input and focuses it, a path kind aside.
  void OnKindChosen();
  // The password edit shows the password's characters, or a mark for each.
  void ShowPassword(bool shown);
  // "清 空": empties every input and the comment, masks the password, shows the kind's input
  // and focuses it.
  void ClearEditor();

  // The entry editor (entry_editor.cpp): creating, changing and deleting the current group's
  // entries; every change is written to the group's store at once and mirrored into its list.
  const GbText& Text(const char* name) const;
  int SerialCount() const;
  // "新 增": opens serial count + 1, unless a new serial is open already.
  void AddNewEntry();
  void SaveEntry();
  // After the stored entry at serial index `serial` was deleted: the serial numbers stay
  // 1 ... count.
  void RenumberAfterDelete(int serial);
  void DeleteEntry();
  void GenerateComment();
  void BrowseForFile();
  // "显示" / "隐藏" beside the password edit.
  void ToggleShownPassword();
  void ShowPlaceholderWhenCommentEmpty();
  // Loads the entry of serial index `serial` (the serial combo's own handler too). A serial
  // that loads nothing leaves the editor on the entry it shows, and the combo goes back to it.
  void LoadEditorEntry(int serial);
  // Shows the editor page in place of the list and its side buttons.
  void ShowEditorPage();
  // "＋": opens the editor on a new entry, filled with the clipboard's text.
  void OpenEditorForNewEntry();
  void WireEntryEditor();

  // Group settings (group_settings.cpp): enabling, disabling and naming the groups, and the
  // row of page buttons.
  ControlId GroupEnableBox(int number) const;
  ControlId GroupNameEdit(int number) const;
  // Lays out the enabled group buttons, then the emoticon and settings buttons, from left 4.
  void LayoutTopRow();
  // The settings page shows group `number`'s name and whether it is enabled.
  void ShowGroupSettings(int number);
  // Group `number` becomes `enabled` and named `name`: the settings page and its button show
  // it, the top row is laid out again and the setting is written.
  void SetGroup(int number, bool enabled, const GbText& name);
  void WireGroupSettings();

  // Group transfer (group_transfer.cpp): each group's export to a CSV file and import from one,
  // which adds to the group or replaces it.
  void ExportGroup(int number);
  void ImportGroup(int number);
  // The import's file was read off the UI thread: asks whether to add or replace and writes.
  void FinishImport(int number, const CsvImport& import);
  // Read entries become what the editor would store: file entries whose file is gone are
  // marked, passwords protected. False when a password could not be protected.
  bool PrepareForStore(std::vector<PhraseEntry>& entries);
  // Group `number`'s store holds `entries` alone, or `entries` were added to it.
  bool WriteImport(int number, const std::vector<PhraseEntry>& entries, bool replace);
  void WireGroupTransfer();

  // Following a file (group_follow.cpp): a group that shows a CSV file's entries read-only,
  // read at start-up and on the follow timer when the file changed.
  bool Following(int number) const { return !Group(number).followedPath.empty(); }
  // True, after a tip, when group `number` follows a file and so may not be changed by hand.
  bool RefuseChangeWhileFollowing(int number);
  bool RefuseChangeWhileFollowing() { return currentNumber_ >= 1 && RefuseChangeWhileFollowing(currentNumber_); }
  // The group's follow button: chooses a file or an https address to follow, or asks whether
  // to stop following.
  void ToggleFollowing(int number);
  std::optional<GbText> AskWhatToFollow(const PhraseGroup& group);
  // Group `number` follows `path` (empty: nothing); its button shows it and, when `save`, the
  // setting is written.
  void SetFollowedPath(int number, const GbText& path, bool save);
  void RestoreFollowing();
  void RefreshFollowedGroups();
  // Reads the followed file off the UI thread when it changed.
  void RefreshFollowedGroup(int number);
  void FinishFollowRefresh(int number, const GbText& path, const FollowRead& read);
  // Tells once, in a tip and the log, that group `number` kept its last copy and why.
  void TellFollowFailure(int number, const GbText& why);
  void WireGroupFollow();

  // The pointer over the lists (phrase_lists.cpp): hovering a row selects it and shows its
  // content in the balloon beside the window; a right press opens its actions.
  ControlId Balloon() const;
  void HideBalloon();
  void OnHover(int number, int x, int y);
  // The row action bar lies over the list: moving onto it to choose an action is no leaving.
  bool IsRowActionBar(ControlId control) const;
  void OnLeave(ControlId list, ControlId onto);
  // The balloon's text for `row` of group `number`, as the group's store holds the entry: its
  // display text after the hotkey and missing-file lines that apply.
  GbText HoverText(int number, int row) const;
  void WirePhraseLists();

  // The row action bar (row_actions.cpp): paste only, move up, move down, modify and delete,
  // each on the current group's selected row, changing its list and store together.
  int SelectedRow() const;
  int RowCount() const;
  // Rows `upper` and upper + 1 of the list and records upper + 1 and upper + 2 of the store
  // exchange all four fields. The list changes even when the store does not open.
  void SwapWithNext(int upper);
  // The editor shows the entry now stored under its serial number when it showed one of the two.
  void RefreshEditorAfterSwap(int upper);
  void MoveUp();
  void MoveDown();
  void Modify();
  void Delete();
  // Opens the bar over the current group's selected row, offering what fits that row; (x, y) is
  // the pointer in the list.
  void ShowRowActions(int x, int y);
  void HideRowActions();
  void WireRowActions();

  Services services_;
  Placement& placement_;
  std::array<PhraseGroup, kGroupCount> groups_;
  int currentNumber_ = 0;  // 1-3; 0 before the first selection
  int editorSerial_ = -1;  // see SelectedSerialIndex
  // The box that lets an export hold password entries' contents in the clear.
  bool exportPasswords_ = false;
  // An import's file is being read; a second import waits for it.
  bool importRunning_ = false;
  // Counts the list fills started; a fill overtaken by a later one (a restore) is dropped.
  int listFillGeneration_ = 0;
};

}  // namespace quillo
