// The entry editor's fields: the serial numbers, the kind, and the input that holds each kind's
// content, with which of them is shown and focused.
#pragma once

#include "ui/widgets.h"

namespace quillo {

class Application;

inline constexpr int kEditorPage = 5;

// The edit whose text is the content of an entry of `kind` (kNoControl for other kinds).
ControlId KindInput(const Application& app, int kind);
// Selected index of the kind combo (the kind itself) and of the serial combo (serial - 1).
int SelectedKind(const Application& app);
int SelectedSerialIndex(const Application& app);
void SelectKind(Application& app, int kind);

// The serial combo holds "1" ... "count", none selected.
void FillSerialNumbers(Application& app, int count);
void AppendSerialNumber(Application& app);
void RemoveLastSerialNumber(Application& app);

// Shows the input of `kind` and hides the others.
void ShowInputOfKind(Application& app, int kind);
// The kind combo's own change: shows the new kind's input and focuses it, a path kind aside.
void OnKindChosen(Application& app);
// "清 空": empties every input and the comment, shows the kind's input and focuses it.
void ClearEditor(Application& app);

}  // namespace quillo
