// The hover tip's small markup: "<font color=NAME>" switches the colour of the text after it,
// "</font>" goes back to the base colour, CR LF breaks lines. Everything else is plain text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/text/text.h"
#include "ui/widgets.h"

namespace quillo {

struct MarkupSegment {
  GbText text;
  Color color = 0;
  bool operator==(const MarkupSegment&) const = default;
};

// One entry per line; an empty line has no segments. Adjacent text of one colour is one segment.
using MarkupLines = std::vector<std::vector<MarkupSegment>>;

// A colour name as the tags write it ("red", "yellow", "white", ... or "#RRGGBB"), case
// ignored; nullopt for anything else.
std::optional<Color> MarkupColorNamed(std::string_view name);

// Splits `text` into lines of coloured segments. A font tag whose colour is unknown leaves the
// colour as it was; a "<" that starts no font tag is text.
MarkupLines ParseBalloonMarkup(std::string_view text, Color baseColor);

}  // namespace quillo
