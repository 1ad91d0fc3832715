/*
 * Shows phrase group `number`: turns the tab page to it, records its list, store path and a
 * snapshot of its entry count as app.currentGroup, and updates the top button and the buttons
 * around the list.
 */
#include "phrases/select_group.h"

#include "core/activation.h"
#include "core/application.h"
#include "emoticons/custom_emoticons.h"
#include "ui/page_buttons.h"

namespace quillo {

void SelectGroup(Application& app, int number) {
  Widgets& widgets = app.widgets;
  MakeNonActivating(app.desktop);
  widgets.SetPage(app.Control("选择夹1"), number);
  PhraseGroup& group = app.Group(number);
  app.currentGroup = {number, group.list, group.storePath, group.entryCount.load()};
  // The batch button shows only on the batch group, and only while no batch runs.
  widgets.SetVisible(app.Control("超级按钮_妙语连珠"), number == app.batchGroup && !app.batchRunning);
  MarkTopButton(app, group.button);
  LeaveCustomEmoticonEditMode(app);
  widgets.SetVisible(app.Control("超级按钮_清除内容"), true);
  widgets.SetVisible(app.Control("超级按钮_编辑"), true);
}

}  // namespace quillo
