// The four colour themes and the theme handler that paints the window with one.
#pragma once

#include <string_view>

#include "ui/widgets.h"

namespace quillo {

struct Theme {
  const char* storedName;  // as written to "主题色"
  const char* button;      // the theme's button on the settings page
  Color primary;
  Color secondary;
};

// Blue, green, brown, purple; blue is the default.
const Theme& ThemeNamed(std::string_view storedName);
const Theme* AllThemes();
inline constexpr int kThemeCount = 4;

// Colours every themed control with the theme.
void ApplyTheme(Widgets& widgets, const Theme& theme);

}  // namespace quillo
