#!/usr/bin/env bash
# Installs what building (and, with "test", testing) needs on Debian. Quick and
# silent when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

# What must be present, each as "file-or-command package". Modes: none (build),
# "exe" (plus the Windows cross compiler), "wine" (plus Wine), "test" (everything).
mode=${1:-}
needs=("cmake cmake" "make make" "g++ g++")
case "$mode" in exe | wine | test) needs+=("x86_64-w64-mingw32-g++ g++-mingw-w64-x86-64") ;; esac
case "$mode" in wine | test) needs+=("/usr/lib/wine/wine64 wine64") ;; esac
if [ "$mode" = test ]; then
  needs+=("/usr/include/gtest/gtest.h libgtest-dev" "/usr/include/gmock/gmock.h libgmock-dev"
          "node nodejs" "npm npm" "chromium chromium" "clang-format clang-format"
          "setpriv util-linux" "pdftotext poppler-utils")
fi

missing=()
for need in "${needs[@]}"; do
  what=${need% *}
  case "$what" in
    /*) [ -e "$what" ] ;;
    *) command -v "$what" >/dev/null ;;
  esac || missing+=("${need#* }")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm ci only when the lock file is newer than the last install.
if [ "$mode" = test ]; then
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
fi
