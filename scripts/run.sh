#!/usr/bin/env bash
# Builds the launcher, runs it once, and says where the page was written (the
# launcher itself never prints).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DQUIVENTA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target quiventa >/dev/null
build/launcher/quiventa

cache="${XDG_CACHE_HOME:-}"
case "$cache" in /*) ;; *) cache="$HOME/.cache" ;; esac
[ "$(uname)" = Darwin ] && cache="$HOME/Library/Caches"
page="$cache/Tavistrell/Quiventa/TVQ_Quiventa.html"
[ -f "$page" ] || page="${TMPDIR:-/tmp}/TVQ_Quiventa.html"
echo "Quiventa page written to: $page"
