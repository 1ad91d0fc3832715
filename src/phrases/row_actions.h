// The bar of actions over a list row: paste only, move up, move down, modify and delete. Each
// action works on the current group's selected row and changes its list and store together.
#pragma once

namespace quillo {

class PhraseLibrary;

// Opens the bar over the current group's selected row, offering what fits that row; (x, y) is
// the pointer in the list.
void ShowRowActions(PhraseLibrary& phrases, int x, int y);
void HideRowActions(PhraseLibrary& phrases);
void WireRowActions(PhraseLibrary& phrases);

}  // namespace quillo
