// Prints which of F1-F10 this program can register right now, as ten characters: "1" free,
// "0" held by another program. Each key it gets is released at once.
#include <windows.h>

#include <cstdio>

int wmain() {
  char free[11] = {};
  for (int i = 0; i < 10; ++i) {
    const bool got = RegisterHotKey(nullptr, 100 + i, 0, VK_F1 + i) != 0;
    if (got) UnregisterHotKey(nullptr, 100 + i);
    free[i] = got ? '1' : '0';
  }
  std::printf("%s\n", free);
  return 0;
}
