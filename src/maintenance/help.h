// The usage instructions, opened in the user's text editor.
#pragma once

namespace quillo {

class Application;

// Rewrites the help file with the built-in text when it exists, then opens it maximised.
void ShowHelp(Application& app);

}  // namespace quillo
