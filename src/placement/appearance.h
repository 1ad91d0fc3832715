// The settings page's appearance controls: theme buttons, display name, semi-transparency.
#pragma once

namespace quillo {

class Application;

inline constexpr char kInitialDisplayName[] = "[Brisko] VIP旗舰版";

void WireAppearance(Application& app);

}  // namespace quillo
