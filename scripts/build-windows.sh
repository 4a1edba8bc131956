#!/usr/bin/env bash
# Cross-builds the Windows launcher with mingw-w64: build-win/launcher/quiventa.exe,
# from the same sources and the same assembled page as the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh exe

jobs=$(nproc); [ "$jobs" -le 2 ] || jobs=2
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQUIVENTA_TESTS=OFF \
  --no-warn-unused-cli >/dev/null
cmake --build build-win -j"$jobs" --target quiventa >/dev/null
echo "Windows executable: build-win/launcher/quiventa.exe"
