// The appearance choices: theme, display name and semi-transparency.
#include "placement/placement.h"

namespace quillo {
namespace {

constexpr char kAppearanceSection[] = "界面设置";
constexpr char kThemeKey[] = "主题色";
constexpr char kDisplayNameKey[] = "软件名称";
constexpr char kTransparencyKey[] = "开启半透明";
constexpr char kOn[] = "开启";
constexpr char kOff[] = "不开启";

}  // namespace

Placement::Placement(const Services& services) : Services(services), theme_(&ThemeNamed("")) {
  ShowDisplayName();
}

void Placement::RestoreTransparency() {
  const bool on = settings.ReadSetting(kAppearanceSection, kTransparencyKey, kOff) == kOn;
  activation.SetSemiTransparent(on);
  if (on) widgets.SetChecked(Control("选择框_开启半透明"), true);
}

void Placement::RestoreTheme() {
  ChooseTheme(ThemeNamed(settings.ReadSetting(kAppearanceSection, kThemeKey)));
}

void Placement::RestoreDisplayName() {
  const GbText stored = settings.ReadSetting(kAppearanceSection, kDisplayNameKey);
  if (stored.empty()) return;
  displayName_ = stored;
  ShowDisplayName();
}

void Placement::ChooseTheme(const Theme& theme) {
  theme_ = &theme;
  SaveSetting(kAppearanceSection, kThemeKey, theme.storedName);
  ApplyTheme(widgets, theme);
}

void Placement::WireAppearance() {
  for (int i = 0; i < kThemeCount; ++i) {
    const Theme& theme = AllThemes()[i];
    widgets.On(Control(theme.button), EventKind::kClicked, [this, &theme](const Event&) { ChooseTheme(theme); });
  }

  // The user types the name; the edit's own echo of the name shown changes nothing.
  const ControlId nameEdit = Control("编辑框_更改软件名");
  widgets.On(nameEdit, EventKind::kTextChanged, [this, nameEdit](const Event&) {
    const GbText& typed = widgets.Get(nameEdit).caption;
    if (typed != displayName_) ChangeDisplayName(typed);
  });
  widgets.On(nameEdit, EventKind::kGotFocus, [this](const Event&) { activation.MakeActivatable(); });
  widgets.On(Control("超级按钮_软件名称"), EventKind::kClicked,
             [this](const Event&) { ChangeDisplayName(kDefaultDisplayName); });

  const ControlId transparency = Control("选择框_开启半透明");
  widgets.On(transparency, EventKind::kClicked, [this, transparency](const Event&) {
    const bool on = widgets.Get(transparency).checked;
    SaveSetting(kAppearanceSection, kTransparencyKey, on ? kOn : kOff);
    activation.SetSemiTransparent(on);
    activation.MakeNonActivating();
  });

  // The grip along the bottom edge: the user drags the window's height, and each new height
  // lays the panel out again.
  widgets.On(Control("图形按钮1"), EventKind::kButtonDown, [this](const Event& event) {
    if (event.value == 1) desktop.SizeOwnWindowFromBottom(kMinimumWindowHeight);
  });
}

void Placement::ChangeDisplayName(const GbText& name) {
  displayName_ = name;
  ShowDisplayName();
  SaveSetting(kAppearanceSection, kDisplayNameKey, displayName_);
}

void Placement::ShowDisplayName() {
  widgets.SetCaption(Control("标签_软件名"), displayName_);
  widgets.SetCaption(Control("编辑框_更改软件名"), displayName_);
}

}  // namespace quillo
