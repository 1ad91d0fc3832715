#!/usr/bin/env bash
# Cross-builds Quillo.exe and the end-to-end helper programs into build/windows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$root/build/windows" -j"$(nproc)"
echo "Built $root/build/windows/Quillo.exe"
