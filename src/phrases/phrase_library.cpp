#include "phrases/phrase_library.h"

#include "phrases/entry_editor.h"
#include "phrases/group_settings.h"
#include "phrases/list_background.h"
#include "phrases/phrase_lists.h"
#include "phrases/row_actions.h"

namespace quillo {
namespace {

constexpr const char* kLists[kGroupCount] = {"GroupList1", "GroupList2", "GroupList3"};
constexpr const char* kButtons[kGroupCount] = {"超级按钮_聊一", "超级按钮_聊二", "超级按钮_聊三"};

}  // namespace

PhraseLibrary::PhraseLibrary(const Services& services, Placement& placementOfWindow)
    : Services(services), placement(placementOfWindow) {
  for (int number = 1; number <= kGroupCount; ++number) {
    Group(number).list = Control(kLists[number - 1]);
    Group(number).button = Control(kButtons[number - 1]);
    Group(number).name = kInitialGroupNames[number - 1];
    ShowGroupSettings(*this, number);
  }
  // The add and clear buttons belong to the group pages.
  pages.OnShown([this](int page) {
    const bool groupPage = page >= kFirstGroupPage && page < kFirstGroupPage + kGroupCount;
    widgets.SetVisible(Control("超级按钮_清除内容"), groupPage);
    widgets.SetVisible(Control("超级按钮_编辑"), groupPage);
  });
}

void PhraseLibrary::FollowDataFolder() {
  for (int number = 1; number <= kGroupCount; ++number) {
    Group(number).storePath = files.groupStores[number - 1];
  }
  if (currentGroup.number >= 1) currentGroup.storePath = Group(currentGroup.number).storePath;
}

void PhraseLibrary::UseDataFolder() {
  FollowDataFolder();
  desktop.ProcessPendingEvents();
  const GbText background = WriteListBackground(desktop);
  for (PhraseGroup& group : groups) widgets.SetBackgroundFile(group.list, background);
  desktop.ProcessPendingEvents();
}

void PhraseLibrary::Wire() {
  for (int number = 1; number <= kGroupCount; ++number) {
    widgets.On(Group(number).button, EventKind::kClicked,
               [this, number](const Event&) { SelectGroup(number); });
  }
  WirePhraseLists(*this);
  WireEntryEditor(*this);
  WireRowActions(*this);
  WireGroupSettings(*this);
}

void PhraseLibrary::SelectGroup(int number) {
  activation.MakeNonActivating();
  PhraseGroup& group = Group(number);
  currentGroup = {number, group.list, group.storePath, group.entryCount};
  pages.Show(kFirstGroupPage + number - 1, group.button);
}

void PhraseLibrary::SetCurrentEntryCount(int count) {
  currentGroup.entryCount = count;
  if (currentGroup.number >= 1) Group(currentGroup.number).entryCount = count;
}

}  // namespace quillo
