// Enabling, disabling and naming the three phrase groups, and the row of page buttons. The
// library holds each group's name and whether it is enabled; the settings page's name edits and
// enable boxes and the group buttons show them.
#pragma once

#include <string_view>

#include "core/text.h"

namespace quillo {

class PhraseLibrary;

// A page button is 6 pixels per byte of its name plus 16.
int GroupButtonWidth(std::string_view name);
// Lays out the enabled group buttons, then the emoticon and settings buttons, from left 4.
void LayoutTopRow(PhraseLibrary& phrases);
// The settings page shows group `number`'s name and whether it is enabled.
void ShowGroupSettings(PhraseLibrary& phrases, int number);
// Group `number` becomes `enabled` and named `name`: the settings page and its button show
// it, the top row is laid out again and the setting is written.
void SetGroup(PhraseLibrary& phrases, int number, bool enabled, const GbText& name);
void WireGroupSettings(PhraseLibrary& phrases);

}  // namespace quillo
