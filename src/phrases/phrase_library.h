// The phrase library's controls wired to their handlers: the lists, the entry editor and the
// row action bar. (The group settings wire themselves.)
#pragma once

namespace quillo {

class Application;

void WirePhraseLibrary(Application& app);

}  // namespace quillo
