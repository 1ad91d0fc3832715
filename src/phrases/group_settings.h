// Enabling, disabling and naming the three phrase groups, and the row of page buttons.
#pragma once

#include <string_view>

#include "ui/widgets.h"

namespace quillo {

class PhraseLibrary;

ControlId GroupEnableBox(const PhraseLibrary& phrases, int number);
ControlId GroupNameEdit(const PhraseLibrary& phrases, int number);

// A page button is 6 pixels per byte of its name plus 16.
int GroupButtonWidth(std::string_view name);
// Lays out the enabled group buttons, then the emoticon and settings buttons, from left 4.
void LayoutTopRow(PhraseLibrary& phrases);
// The enable box of group `number` was clicked (or start-up replays it).
void OnGroupEnableClicked(PhraseLibrary& phrases, int number);
void WireGroupSettings(PhraseLibrary& phrases);

}  // namespace quillo
