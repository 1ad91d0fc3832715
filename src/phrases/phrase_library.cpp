/*
 * Sets up the three groups and the library's shared plumbing. The constructor binds each group to
 * its list and button controls and its initial name, and Wire attaches the button clicks and every
 * handler set. currentNumber_ stays 0 until SelectGroup runs. Until then, Current returns an empty
 * group and OpenCurrentStore passes no group and an empty path. MarkEntryInvalid and
 * ReloadFromStores keep a group's store, its list rows and the editor in step.
 */
#include "phrases/phrase_library.h"

#include "phrases/group_lists.h"
#include "phrases/group_store.h"
#include "phrases/list_background.h"

namespace quillo {
namespace {

// Both tables are indexed by number - 1, in the same order as kInitialGroupNames.
constexpr const char* kLists[kGroupCount] = {"GroupList1", "GroupList2", "GroupList3"};
constexpr const char* kButtons[kGroupCount] = {"超级按钮_聊一", "超级按钮_聊二", "超级按钮_聊三"};

}  // namespace

PhraseLibrary::PhraseLibrary(const Services& services, Placement& placement)
    : services_(services), placement_(placement) {
  for (int number = 1; number <= kGroupCount; ++number) {
    PhraseGroup& group = EditableGroup(number);
    group.number = number;
    group.list = services_.Control(kLists[number - 1]);
    group.button = services_.Control(kButtons[number - 1]);
    group.name = kInitialGroupNames[number - 1];
    // This runs after the name is set, so the settings page shows the initial name.
    ShowGroupSettings(number);
  }
  // The add, clear and search buttons belong to the group pages.
  services_.pages.OnShown([this](int page) {
    // The group pages run from kFirstGroupPage to kFirstGroupPage + 2; any other page hides all
    // three buttons.
    const bool groupPage = page >= kFirstGroupPage && page < kFirstGroupPage + kGroupCount;
    services_.widgets.SetVisible(services_.Control("超级按钮_查找"), groupPage);
    services_.widgets.SetVisible(services_.Control("超级按钮_清除内容"), groupPage);
    services_.widgets.SetVisible(services_.Control("超级按钮_编辑"), groupPage);
  });
}

const PhraseGroup& PhraseLibrary::Current() const {
  static const PhraseGroup kNone;
  // The empty group is static so that the returned reference stays valid; its number is 0 and its
  // list is kNoControl.
  return currentNumber_ >= 1 ? Group(currentNumber_) : kNone;
}

const GbText& PhraseLibrary::StorePath(int number) const {
  return services_.files.groupStores[number - 1];
}

GroupStore PhraseLibrary::OpenCurrentStore(bool readOnly) {
  PhraseGroup* group = currentNumber_ >= 1 ? &EditableGroup(currentNumber_) : nullptr;
  static const GbText kNoPath;
  return GroupStore(group, group != nullptr ? StorePath(currentNumber_) : kNoPath,
                    services_.StorePassword(), readOnly);
}

GroupStore PhraseLibrary::OpenGroupStore(int number, bool readOnly) {
  return GroupStore(&EditableGroup(number), StorePath(number), services_.StorePassword(), readOnly);
}

void PhraseLibrary::MarkEntryInvalid(int number, int row, const PhraseEntry& stored) {
  // Records are 1-based, so list row 2 is record 3. The list row is still marked when the store
  // does not open.
  if (GroupStore store = OpenGroupStore(number, false); store) store.MarkInvalid(row + 1);
  PhraseEntry marked = stored;
  marked.invalid = 1;
  const ControlId list = Group(number).list;
  // A row past the list's current end is left alone.
  if (row < static_cast<int>(services_.widgets.Get(list).rows.size())) {
    services_.widgets.SetRow(list, row, RowOfEntry(marked));
  }
}

void PhraseLibrary::On(std::string_view control, EventKind kind, void (PhraseLibrary::*handler)()) {
  services_.widgets.On(services_.Control(control), kind, [this, handler](const Event&) { (this->*handler)(); });
}

void PhraseLibrary::PaintListBackgrounds() {
  services_.loop.ProcessPendingEvents();
  const GbText background = WriteListBackground(services_.shell);
  for (const PhraseGroup& group : groups_) services_.widgets.SetBackgroundFile(group.list, background);
  services_.loop.ProcessPendingEvents();
}

void PhraseLibrary::Wire() {
  for (int number = 1; number <= kGroupCount; ++number) {
    services_.widgets.On(Group(number).button, EventKind::kClicked,
                         [this, number](const Event&) { SelectGroup(number); });
  }
  WirePhraseLists();
  WireEntryEditor();
  WireRowActions();
  WireGroupSettings();
  WireGroupTransfer();
  WireGroupFollow();
}

void PhraseLibrary::SelectGroup(int number) {
  services_.activation.MakeNonActivating();
  // This is set before the page is shown, so Current() already names the new group while Show
  // runs.
  currentNumber_ = number;
  services_.pages.Show(kFirstGroupPage + number - 1, Group(number).button);
}

void PhraseLibrary::SetCurrentEntryCount(int count) {
  // The call is ignored before the first selection, when there is no current group.
  if (currentNumber_ >= 1) EditableGroup(currentNumber_).entryCount = count;
}

void PhraseLibrary::ReloadFromStores() {
  // A followed group's replaced store may be older than its file: the next refresh reads it.
  for (PhraseGroup& group : groups_) group.followedVersion.clear();
  StartFillingGroupLists();
  FillSerialNumbers(Current().entryCount);
  // A group with entries opens the editor on serial 1 (index 0); an empty group leaves the editor
  // cleared.
  if (Current().entryCount > 0) {
    ShowSerial(0);
    LoadEditorEntry(0);
  } else {
    ClearEditor();
  }
}

}  // namespace quillo
