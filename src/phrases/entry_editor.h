// The entry editor (page 5): creating, changing and deleting the current group's entries. Every
// change is written to the group's store at once and mirrored into its list.
#pragma once

namespace quillo {

class PhraseLibrary;

// Loads the entry of the selected serial number (the serial combo's own handler too).
void LoadEditorEntry(PhraseLibrary& phrases);
// Shows the editor page in place of the list and its side buttons.
void ShowEditorPage(PhraseLibrary& phrases);
// "＋": opens the editor on a new entry, filled with the clipboard's text.
void OpenEditorForNewEntry(PhraseLibrary& phrases);
void WireEntryEditor(PhraseLibrary& phrases);

}  // namespace quillo
