#include "delivery/batch_send.h"

#include <string>

#include "core/application.h"
#include "delivery/deliver_entry.h"

namespace quillo {

void RunBatchSend(Application& app) {
  Widgets& widgets = app.widgets;
  // The button shows only on the batch group's page, so the current group is the batch group.
  // Copied: a page switch during the batch does not change the list being sent.
  const CurrentGroup group = app.currentGroup;
  if (group.list == kNoControl) return;
  const ControlId button = app.Control("超级按钮_妙语连珠");
  widgets.SetVisible(button, false);
  app.batchRunning = true;  // keeps the button hidden through page switches
  const int count = static_cast<int>(widgets.Get(group.list).rows.size());
  for (int row = 0; row < count; ++row) {
    widgets.SetSelection(group.list, row);
    DeliverEntry(app, group.list, group.storePath);
    app.desktop.ProcessPendingEvents();
    app.desktop.WaitProcessingEvents(100);
  }
  widgets.SetSelection(group.list, -1);
  app.batchRunning = false;
  if (widgets.Get(app.Control("选择夹1")).currentPage == app.batchGroup) {
    widgets.SetVisible(button, true);
  }
}

void OnBatchBoxClicked(Application& app) {
  if (app.widgets.Get(app.Control("选择框_妙语连珠")).checked) {
    app.batchGroup = app.widgets.Get(app.Control("组合框4")).selection + 1;
  } else {
    app.batchGroup = 0;
  }
  app.settings.WriteSetting("分组配置", "妙语连珠", std::to_string(app.batchGroup));
}

}  // namespace quillo
