#include "phrases/group_settings.h"

#include <string>

#include "core/activation.h"
#include "core/application.h"

namespace quillo {
namespace {

constexpr const char* kEnableBoxes[] = {"选择框_分组一", "选择框_分组二", "选择框_分组三"};
constexpr const char* kNameEdits[] = {"编辑框_聊一", "编辑框_聊二", "编辑框_聊三"};
constexpr const char* kKeys[] = {"分组一", "分组二", "分组三"};
constexpr int kFirstLeft = 4;
constexpr int kGap = 2;
constexpr int kSettingsPage = 6;

void PlaceLeft(Widgets& widgets, ControlId id, int left) {
  Rect place = widgets.Get(id).place;
  place.left = left;
  widgets.SetPlace(id, place);
}

void SetWidth(Widgets& widgets, ControlId id, int width) {
  Rect place = widgets.Get(id).place;
  place.width = width;
  widgets.SetPlace(id, place);
}

void StoreGroup(Application& app, int number, bool enabled) {
  const GbText& name = app.widgets.Get(GroupNameEdit(app, number)).caption;
  app.settings.WriteSetting("分组配置", kKeys[number - 1], (enabled ? "1|" : "0|") + name + "|");
}

}  // namespace

ControlId GroupEnableBox(const Application& app, int number) {
  return app.widgets.Find(kEnableBoxes[number - 1]);
}

ControlId GroupNameEdit(const Application& app, int number) {
  return app.widgets.Find(kNameEdits[number - 1]);
}

int GroupButtonWidth(std::string_view name) { return 6 * static_cast<int>(name.size()) + 16; }

void LayoutTopRow(Application& app) {
  Widgets& widgets = app.widgets;
  int x = kFirstLeft;
  for (int number = 1; number <= kGroupCount; ++number) {
    if (!widgets.Get(GroupEnableBox(app, number)).checked) continue;
    const ControlId button = app.Group(number).button;
    PlaceLeft(widgets, button, x);
    x += widgets.Get(button).place.width + kGap;
  }
  const ControlId emoticons = app.Control("超级按钮_表情");
  const ControlId settings = app.Control("超级按钮_设置");
  PlaceLeft(widgets, emoticons, x);
  PlaceLeft(widgets, settings, x + widgets.Get(emoticons).place.width + kGap);
  if (widgets.Get(app.Control("选择夹1")).currentPage == kSettingsPage) {
    PlaceLeft(widgets, app.Control("标签_选中项"), widgets.Get(settings).place.left);
  }
}

void OnGroupEnableClicked(Application& app, int number) {
  Widgets& widgets = app.widgets;
  const ControlId button = app.Group(number).button;
  if (widgets.Get(GroupEnableBox(app, number)).checked) {
    const GbText name = widgets.Get(GroupNameEdit(app, number)).caption;
    SetWidth(widgets, button, GroupButtonWidth(name));
    LayoutTopRow(app);
    widgets.SetCaption(button, name);
    widgets.SetVisible(button, true);
    StoreGroup(app, number, true);
    return;
  }
  widgets.SetVisible(button, false);
  LayoutTopRow(app);
  StoreGroup(app, number, false);
  // Hotkeys serve group one only; they go when it goes. (The hotkey box's own handler comes
  // with the delivery of entries.)
  const ControlId hotkeyBox = app.Control("选择框_快捷键");
  if (number == 1 && widgets.Get(hotkeyBox).checked) {
    widgets.SetChecked(hotkeyBox, false);
    UnregisterHotkeys(app.desktop, app.hotkeyIds);
    app.settings.WriteSetting("快捷键", "快捷启用", "不开启");
  }
}

void OnBatchGroupChosen(Application& app) {
  // With batch send off the choice waits in the combo until the box is checked.
  if (!app.widgets.Get(app.Control("选择框_妙语连珠")).checked) return;
  const int selection = app.widgets.Get(app.Control("组合框4")).selection;
  if (selection < 0 || selection >= kGroupCount) return;
  app.batchGroup = selection + 1;
  app.settings.WriteSetting("分组配置", "妙语连珠", std::to_string(app.batchGroup));
}

void WireGroupSettings(Application& app) {
  for (int number = 1; number <= kGroupCount; ++number) {
    app.widgets.On(GroupEnableBox(app, number), EventKind::kClicked,
                   [&app, number](const Event&) { OnGroupEnableClicked(app, number); });
    const ControlId edit = GroupNameEdit(app, number);
    app.widgets.On(edit, EventKind::kGotFocus, [&app, edit](const Event&) {
      MakeActivatable(app.desktop, app.semiTransparent);
      app.widgets.SetFocus(edit);
    });
    app.widgets.On(edit, EventKind::kLostFocus, [&app, number](const Event&) {
      MakeNonActivating(app.desktop);
      if (app.widgets.Get(GroupEnableBox(app, number)).checked) OnGroupEnableClicked(app, number);
    });
  }
  app.widgets.On(app.Control("组合框4"), EventKind::kSelected,
                 [&app](const Event&) { OnBatchGroupChosen(app); });
}

}  // namespace quillo
