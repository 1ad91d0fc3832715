// The entry editor (page 5): creating, changing and deleting the current group's entries. Every
// change is written to the group's store at once and mirrored into its list.
#pragma once

namespace quillo {

class Application;

// Loads the entry of the selected serial number (the serial combo's own handler too).
void LoadEditorEntry(Application& app);
// Shows the editor page in place of the list and its side buttons.
void ShowEditorPage(Application& app);
// "＋": opens the editor on a new entry, filled with the clipboard's text.
void OpenEditorForNewEntry(Application& app);
void WireEntryEditor(Application& app);

}  // namespace quillo
