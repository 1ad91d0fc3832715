// Fault simulation for tests of the file layer's callers: the file layer can end the process in
// the middle of a write, as a power cut or a killed process would, and can behave like a
// Windows file system that another program or the file system itself makes refuse operations.
#pragma once

#include <string_view>

namespace quillo {

// After `operations` more writes or renames through the file layer have completed, the next
// write stores only part of its bytes (a rename is not done) and the process ends at once with
// _exit(1). 0 turns the simulation off.
void CrashAfterFileOperations(long operations);

// For the next `milliseconds`, opening, creating, renaming and deleting files fail as they do
// while a virus scanner or sync client holds the file without sharing it. 0 ends it.
void HoldFilesBusyFor(int milliseconds);

// While on, renaming over a file that a File of this process holds open fails, as a rename
// without POSIX semantics does (FAT32, exFAT, many network folders).
void RefuseRenamingOverOpenFiles(bool refuse);

// While set, renaming into the folder `folder` (a GB18030 path) fails, as in a folder whose
// permissions let files be moved out but not created; renames out of it still work. Empty ends it.
void RefuseRenamesInto(std::string_view folder);

// Renames tried so far, each retry counted.
long RenamesTried();

}  // namespace quillo
