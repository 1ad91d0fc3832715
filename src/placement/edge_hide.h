// Hiding the panel as a thin strip at a screen edge.
#pragma once

namespace quillo {

class Application;

// A collapsed window is 2 pixels wide or high.
void RevealIfCollapsed(Application& app);
// Keeps the edge timer running only while the window touches a screen edge.
void CheckEdge(Application& app);

}  // namespace quillo
