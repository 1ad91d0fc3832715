// The phrase library: the three groups with their lists and stores, the group shown, the entry
// editor, the row action bar and the group settings. The one owner of the groups' state and of
// their settings.
#pragma once

#include <array>
#include <functional>

#include "placement/placement.h"
#include "ui/services.h"

namespace quillo {

inline constexpr int kGroupCount = 3;
// The groups' names until the user names them.
inline constexpr const char* kInitialGroupNames[kGroupCount] = {"聊 天", "售 前", "售 后"};

struct PhraseGroup {
  ControlId list = kNoControl;
  ControlId button = kNoControl;
  // Whether the group's page is offered, and its name; the settings page and the group's
  // button show them.
  bool enabled = false;
  GbText name;
  GbText storePath;
  // Records in the group's store. UI thread only: the list fill hands its count over there.
  int entryCount = 0;
  // The list fill has arrived; the store was written before it did, so the rows it read may be
  // stale.
  bool listFilled = false;
  bool writtenBeforeFilled = false;
  // While a batch of this group runs, the rows it sends stay selected under the pointer.
  bool selectionHeld = false;
};

struct CurrentGroup {
  int number = 0;  // 1-3; 0 before the first selection
  ControlId list = kNoControl;
  GbText storePath;
  int entryCount = 0;
};

class PhraseLibrary : public Services {
 public:
  PhraseLibrary(const Services& services, Placement& placement);

  // Start-up steps, in the order the start-up sequence calls them: the stores' paths and the
  // lists' background once the data folder is known, the list fill, the stored groups, the
  // first group shown.
  void UseDataFolder();
  // The groups' store paths follow the data folder's files (start-up, or the folder moved).
  void FollowDataFolder();
  void StartFillingGroupLists();
  void RestoreGroups();
  void SelectInitialGroup();
  void Wire();

  PhraseGroup& Group(int number) { return groups[number - 1]; }
  const PhraseGroup& Group(int number) const { return groups[number - 1]; }
  const CurrentGroup& Current() const { return currentGroup; }
  // Shows group `number`'s page.
  void SelectGroup(int number);
  // The current group's entry count and its copy become `count`, the store's record count.
  void SetCurrentEntryCount(int count);

  // What the subsystems above tell the library: whether row `row` of group one has a hotkey
  // (its hover text names the key), and that group one was disabled (its hotkeys go).
  std::function<bool(int row)> rowHasHotkey = [](int) { return false; };
  std::function<void()> onGroupOneDisabled = [] {};

  Placement& placement;
  std::array<PhraseGroup, kGroupCount> groups;
  CurrentGroup currentGroup;
  // Counts the list fills started; a fill overtaken by a later one (a restore) is dropped.
  int listFillGeneration = 0;
};

}  // namespace quillo
