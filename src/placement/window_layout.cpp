#include "placement/window_layout.h"

#include "core/application.h"

namespace quillo {
namespace {

constexpr int kCollapsed = 2;
constexpr int kTopRows = 65;  // title row and page buttons above the pages

void SetHeight(Application& app, const char* name, int height) {
  const ControlId id = app.Control(name);
  Rect place = app.widgets.Get(id).place;
  place.height = height;
  app.widgets.SetPlace(id, place);
}

void SetTop(Application& app, const char* name, int top) {
  const ControlId id = app.Control(name);
  Rect place = app.widgets.Get(id).place;
  place.top = top;
  app.widgets.SetPlace(id, place);
}

}  // namespace

void RelayoutForHeight(Application& app) {
  const WindowPlace window = app.desktop.OwnWindowPlace();
  const int height = window.height;
  if (height == kCollapsed || window.width == kCollapsed ||
      height == app.widgets.Get("外形框_主窗口").place.height) {
    return;
  }
  SetHeight(app, "外形框_主窗口", height);
  const int pageHeight = height - kTopRows;
  for (const char* name : {"选择夹1", "GroupList1", "GroupList2", "GroupList3", "外形框2", "外形框3",
                           "外形框5", "外形框6"}) {
    SetHeight(app, name, pageHeight);
  }
  app.widgets.SetPlace(app.Control("图形按钮1"), {0, height - 1, 302, 1});
  SetTop(app, "外形框_提示信息", pageHeight / 2);
  SetTop(app, "超级按钮_编辑", pageHeight + 26);
  SetTop(app, "超级按钮_清除内容", pageHeight - 10);
  SetTop(app, "超级按钮_妙语连珠", pageHeight - 46);
  SetTop(app, "外形框9", pageHeight - 96);
  SetHeight(app, "编辑框_快回语录", pageHeight - 206);
}

}  // namespace quillo
