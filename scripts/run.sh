#!/usr/bin/env bash
# Builds the launcher, runs it once, and says where the page was written (the
# launcher itself never prints).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DQUIVENTA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target quiventa >/dev/null
build/launcher/quiventa

# The launcher's own choice, retraced: the cache folder (XDG_CACHE_HOME when
# absolute, else from an absolute HOME), else the temporary folder; and when
# the page did not land there, straight in the temporary folder.
tmp=${TMPDIR:-/tmp}
base=${XDG_CACHE_HOME:-}
if [[ $base != /* ]]; then
  base=$tmp
  if [[ ${HOME:-} == /* ]]; then
    if [ "$(uname)" = Darwin ]; then base="$HOME/Library/Caches"; else base="$HOME/.cache"; fi
  fi
fi
page="$base/Tavistrell/Quiventa/TVQ_Quiventa.html"
cmp -s build/TVQ_Quiventa.html "$page" || page="$tmp/TVQ_Quiventa.html"
echo "Quiventa page written to: $page"
