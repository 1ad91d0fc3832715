// Enabling, disabling and naming the three phrase groups, and the row of page buttons. The
// library holds each group's name and whether it is enabled; the settings page's name edits and
// enable boxes and the group buttons show them.
#pragma once

#include <string_view>

#include "core/text/text.h"

namespace quillo {

// A page button is 6 pixels per byte of its name plus 16.
int GroupButtonWidth(std::string_view name);

}  // namespace quillo
