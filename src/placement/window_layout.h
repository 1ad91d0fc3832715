// Laying the panel out again when the window's height changes.
#pragma once

namespace quillo {

class Application;

// Fits the pages, lists, grip, tip box and the side buttons to the window's height. A
// collapsed window (2 pixels) and an unchanged height leave the layout alone.
void RelayoutForHeight(Application& app);

}  // namespace quillo
