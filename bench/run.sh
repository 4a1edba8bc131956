#!/usr/bin/env bash
# make bench: builds the launcher in build-bench/, the floor programs beside it
# (bench/minimal.c, the start driver bench/driver.c, a stub opener), then
# prints one table (bench/bench.js). Takes a few minutes; not part of make test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Node, Chromium and the node modules come with the test set-up.
if ! command -v node >/dev/null || ! command -v chromium >/dev/null || [ ! -d node_modules/playwright-core ]; then scripts/install-deps.sh test; fi

B=build-bench
echo "== Building the launcher and the floor programs in $B/" >&2
cmake -S . -B "$B" -DQUIVENTA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B" --target quiventa -j2 >/dev/null
mkdir -p "$B/bench/stub"
cc -O2 -Wall -o "$B/bench/driver" bench/driver.c
# The floor links in the very page the launcher carries.
cc -O2 -Wall -DPAGE_FILE="\"$PWD/$B/TVQ_Quiventa.html\"" -o "$B/bench/minimal" bench/minimal.c
# The opener both start: one that does nothing, first on PATH.
ln -sf "$(type -P true)" "$B/bench/stub/xdg-open"

QUIVENTA_PAGE="$PWD/$B/TVQ_Quiventa.html" exec node bench/bench.js
