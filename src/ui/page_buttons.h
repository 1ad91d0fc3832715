// The top row's page buttons and the settings panel's three page buttons.
#pragma once

#include "ui/widgets.h"

namespace quillo {

class Application;

// Lays the highlight label over `button`, taking its caption, left and width.
void MarkTopButton(Application& app, ControlId button);
// The emoticon and settings pages, and the settings panel's sub-pages.
void WirePageButtons(Application& app);

}  // namespace quillo
