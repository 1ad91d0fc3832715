// The built-in usage instructions written to the help file.
#pragma once

#include "core/text/text.h"

namespace quillo {

// GB18030 text with CR LF line ends.
GbText BuiltInHelpText();

}  // namespace quillo
