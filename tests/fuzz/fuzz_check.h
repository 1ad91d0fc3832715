// The fuzz targets' assertion: a property that does not hold stops the run at once, and
// libFuzzer saves the input that broke it.
#pragma once

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}
