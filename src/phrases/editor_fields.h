// The entry editor's fields: the serial numbers, the kind, and the input that holds each kind's
// content, with which of them is shown and focused.
#pragma once

#include "ui/widgets.h"

namespace quillo {

class PhraseLibrary;

// The edit whose text is the content of an entry of `kind` (kNoControl for other kinds).
ControlId KindInput(const PhraseLibrary& phrases, int kind);
// Selected index of the kind combo (the kind itself) and of the serial combo (serial - 1).
int SelectedKind(const PhraseLibrary& phrases);
int SelectedSerialIndex(const PhraseLibrary& phrases);
void SelectKind(PhraseLibrary& phrases, int kind);

// The serial combo holds "1" ... "count", none selected.
void FillSerialNumbers(PhraseLibrary& phrases, int count);
void AppendSerialNumber(PhraseLibrary& phrases);
void RemoveLastSerialNumber(PhraseLibrary& phrases);

// Shows the input of `kind` and hides the others.
void ShowInputOfKind(PhraseLibrary& phrases, int kind);
// The kind combo's own change: shows the new kind's input and focuses it, a path kind aside.
void OnKindChosen(PhraseLibrary& phrases);
// "清 空": empties every input and the comment, shows the kind's input and focuses it.
void ClearEditor(PhraseLibrary& phrases);

}  // namespace quillo
