#include "maintenance/maintenance.h"

#include "maintenance/auto_start.h"
#include "maintenance/help.h"

namespace quillo {

Maintenance::Maintenance(const Shared& shared) : Shared(shared) {}

void Maintenance::RestoreAutoStart() {
  widgets.SetChecked(Control("选择框_开机启动"), ReconcileAutoStart(desktop));
}

void Maintenance::ShowHelp() { quillo::ShowHelp(desktop, files); }

void Maintenance::Wire() {
  const char* subPages[] = {"超级按钮_聊天设置", "超级按钮_软件设置", "超级按钮_联系作者"};
  const ControlId settingsPages = Control("选择夹2");
  for (int page = 0; page < 3; ++page) {
    widgets.On(Control(subPages[page]), EventKind::kClicked,
               [this, settingsPages, page](const Event&) { widgets.SetPage(settingsPages, page); });
  }
}

}  // namespace quillo
