#include "placement/appearance.h"

#include "core/activation.h"
#include "core/application.h"
#include "placement/theme.h"

namespace quillo {

void WireAppearance(Application& app) {
  Widgets& widgets = app.widgets;
  for (int i = 0; i < kThemeCount; ++i) {
    const Theme& theme = AllThemes()[i];
    widgets.On(app.Control(theme.button), EventKind::kClicked, [&app, &theme](const Event&) {
      app.theme = &theme;
      ApplyTheme(app.widgets, app.settings, theme);
    });
  }

  const ControlId nameEdit = app.Control("编辑框_更改软件名");
  widgets.On(nameEdit, EventKind::kTextChanged, [&app, nameEdit](const Event&) {
    const GbText& name = app.widgets.Get(nameEdit).caption;
    app.widgets.SetCaption(app.Control("标签_软件名"), name);
    app.settings.WriteSetting("界面设置", "软件名称", name);
  });
  widgets.On(nameEdit, EventKind::kGotFocus,
             [&app](const Event&) { MakeActivatable(app.desktop, app.semiTransparent); });
  widgets.On(app.Control("超级按钮_软件名称"), EventKind::kClicked, [&app, nameEdit](const Event&) {
    app.widgets.SetCaption(nameEdit, kInitialDisplayName);  // raises "text changed"
  });

  const ControlId transparency = app.Control("选择框_开启半透明");
  widgets.On(transparency, EventKind::kClicked, [&app, transparency](const Event&) {
    app.semiTransparent = app.widgets.Get(transparency).checked;
    app.settings.WriteSetting("界面设置", "开启半透明", app.semiTransparent ? "开启" : "不开启");
    SetWindowAlpha(app.desktop, app.semiTransparent ? kSemiTransparentAlpha : kOpaqueAlpha);
    MakeNonActivating(app.desktop);
  });
}

}  // namespace quillo
