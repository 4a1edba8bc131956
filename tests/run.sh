#!/usr/bin/env bash
# Runs every test and linter: the launcher (GoogleTest and end-to-end runs of
# the real binary), the Windows build under Wine, the engine and data in Node,
# the page in headless Chromium, then ESLint and clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

echo "== Native build and launcher tests"
cmake -S . -B build -DQUIVENTA_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure

echo "== Windows build under Wine"
tests/wine/run.sh

echo "== Engine, data and page"
node --test tests/engine/*.test.js tests/page/*.test.js

echo "== Lint"
npx eslint .
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "All tests and linters passed."
