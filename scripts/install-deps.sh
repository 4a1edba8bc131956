#!/usr/bin/env bash
# Installs what building (and, with "test", testing) needs on Debian. Quick and
# silent when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev nodejs npm chromium g++-mingw-w64-x86-64 wine64
             clang-format e2fsprogs util-linux)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm ci only when the lock file is newer than the last install.
if [ "${1:-}" = test ]; then
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
fi
