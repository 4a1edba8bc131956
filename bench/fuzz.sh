#!/usr/bin/env bash
# make fuzz: the long fuzz run over the engine of the freshly assembled page.
# Settings (FUZZ_COUNT, FUZZ_MINUTES, FUZZ_SEED, ...) are described in bench/fuzz.js.
# Exits non-zero when any correctness count is not 0.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Node comes with the test set-up.
if ! command -v node >/dev/null; then scripts/install-deps.sh test; fi

B=build-bench
cmake -S . -B "$B" -DQUIVENTA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B" --target page >/dev/null
QUIVENTA_PAGE="$PWD/$B/TVQ_Quiventa.html" exec node bench/fuzz.js
