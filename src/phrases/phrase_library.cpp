#include "phrases/phrase_library.h"

#include "phrases/entry_editor.h"
#include "phrases/phrase_lists.h"
#include "phrases/row_actions.h"

namespace quillo {

void WirePhraseLibrary(Application& app) {
  WirePhraseLists(app);
  WireEntryEditor(app);
  WireRowActions(app);
}

}  // namespace quillo
