// Enabling, disabling and naming the three phrase groups, and the row of page buttons.
#pragma once

#include <string_view>

#include "ui/widgets.h"

namespace quillo {

class Application;

ControlId GroupEnableBox(const Application& app, int number);
ControlId GroupNameEdit(const Application& app, int number);

// A page button is 6 pixels per byte of its name plus 16.
int GroupButtonWidth(std::string_view name);
// Lays out the enabled group buttons, then the emoticon and settings buttons, from left 4.
void LayoutTopRow(Application& app);
// The enable box of group `number` was clicked (or start-up replays it).
void OnGroupEnableClicked(Application& app, int number);
// The batch-send group chosen in "组合框4"; taken only while batch send is on.
void OnBatchGroupChosen(Application& app);
void WireGroupSettings(Application& app);

}  // namespace quillo
