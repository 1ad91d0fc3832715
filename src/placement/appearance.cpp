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

// Shows the display name right away; RestoreDisplayName replaces it once a stored name is read.
Placement::Placement(const Services& services) : services_(services), theme_(&ThemeNamed("")) {
  ShowDisplayName();
}

void Placement::RestoreTransparency() {
  // Only a stored value equal to kOn turns it on; a missing or any other value reads as off.
  const bool on = services_.settings.ReadSetting(kAppearanceSection, kTransparencyKey, kOff) == kOn;
  services_.activation.SetSemiTransparent(on);
  // The box is checked when on but never unchecked here.
  if (on) services_.widgets.SetChecked(services_.Control("选择框_开启半透明"), true);
}

void Placement::RestoreTheme() {
  // Goes through ChooseTheme, so the theme is saved back and applied as well as remembered.
  ChooseTheme(ThemeNamed(services_.settings.ReadSetting(kAppearanceSection, kThemeKey)));
}

void Placement::RestoreDisplayName() {
  const GbText stored = services_.settings.ReadSetting(kAppearanceSection, kDisplayNameKey);
  // An empty stored name keeps the name already shown.
  if (stored.empty()) return;
  displayName_ = stored;
  ShowDisplayName();
}

void Placement::ChooseTheme(const Theme& theme) {
  theme_ = &theme;
  // Saved on every choice, the restore included, before the theme is applied.
  services_.SaveSetting(kAppearanceSection, kThemeKey, theme.storedName);
  ApplyTheme(services_.widgets, theme);
}

void Placement::WireAppearance() {
  for (int i = 0; i < kThemeCount; ++i) {
    const Theme& theme = AllThemes()[i];
    // Each button's handler holds its theme by reference into AllThemes().
    services_.widgets.On(services_.Control(theme.button), EventKind::kClicked, [this, &theme](const Event&) { ChooseTheme(theme); });
  }

  // The user types the name; the edit's own echo of the name shown changes nothing.
  const ControlId nameEdit = services_.Control("编辑框_更改软件名");
  services_.widgets.On(nameEdit, EventKind::kTextChanged, [this, nameEdit](const Event&) {
    const GbText& typed = services_.widgets.Get(nameEdit).caption;
    // ChangeDisplayName sets this edit's caption through ShowDisplayName. If that raises
    // kTextChanged, the caption equals displayName_, so nothing is saved again.
    if (typed != displayName_) ChangeDisplayName(typed);
  });
  services_.widgets.On(nameEdit, EventKind::kGotFocus, [this](const Event&) { services_.activation.MakeActivatable(); });
  // Resets to kDefaultDisplayName, which is shown and saved like a typed name.
  services_.widgets.On(services_.Control("超级按钮_软件名称"), EventKind::kClicked,
             [this](const Event&) { ChangeDisplayName(kDefaultDisplayName); });

  const ControlId transparency = services_.Control("选择框_开启半透明");
  services_.widgets.On(transparency, EventKind::kClicked, [this, transparency](const Event&) {
    const bool on = services_.widgets.Get(transparency).checked;
    services_.SaveSetting(kAppearanceSection, kTransparencyKey, on ? kOn : kOff);
    services_.activation.SetSemiTransparent(on);
    // Each toggle is saved at once and leaves the window non-activating.
    services_.activation.MakeNonActivating();
  });

  // The grip along the bottom edge: the user drags the window's height, and each new height
  // lays the panel out again.
  services_.widgets.On(services_.Control("图形按钮1"), EventKind::kButtonDown, [this](const Event& event) {
    if (event.value == 1) services_.window.SizeOwnWindowFromBottom(kMinimumWindowHeight);
  });
}

void Placement::ChangeDisplayName(const GbText& name) {
  displayName_ = name;
  ShowDisplayName();
  services_.SaveSetting(kAppearanceSection, kDisplayNameKey, displayName_);
}

void Placement::ShowDisplayName() {
  services_.widgets.SetCaption(services_.Control("标签_软件名"), displayName_);
  services_.widgets.SetCaption(services_.Control("编辑框_更改软件名"), displayName_);
}

}  // namespace quillo
