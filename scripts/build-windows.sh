#!/usr/bin/env bash
# Cross-builds the Windows launcher with mingw-w64: build-win/launcher/quiventa.exe,
# from the same sources and the same assembled page as the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "Installing: g++-mingw-w64-x86-64"
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends \
    g++-mingw-w64-x86-64 cmake make >/dev/null
fi

jobs=$(nproc); [ "$jobs" -le 2 ] || jobs=2
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQUIVENTA_TESTS=OFF \
  --no-warn-unused-cli >/dev/null
cmake --build build-win -j"$jobs" --target quiventa >/dev/null
echo "Windows executable: build-win/launcher/quiventa.exe"
