// Crash simulation for tests of crash safety: the file layer can end the process in the middle
// of a write, as a power cut or a killed process would.
#pragma once

namespace quillo {

// After `operations` more writes or renames through the file layer have completed, the next
// write stores only part of its bytes (a rename is not done) and the process ends at once with
// _exit(1). 0 turns the simulation off.
void CrashAfterFileOperations(long operations);

}  // namespace quillo
