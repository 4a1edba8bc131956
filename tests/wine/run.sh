#!/usr/bin/env bash
# Cross-builds the Windows launcher and checks its behaviour under Wine.
#
# The executable itself is checked first (same page as the native build,
# windowed, only system DLLs imported); then tests/wine/driver.exe runs each
# of its cases inside one throwaway Wine prefix, with a stub rundll32.exe
# that records how the launcher started it.
set -euo pipefail
cd "$(dirname "$0")/../.."

WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
MINGW=x86_64-w64-mingw32

# ---- Tools: the cross compiler and Wine, installed once ----
scripts/install-deps.sh wine

# ---- Builds: the launcher, then the stub and the driver with the same compiler ----
scripts/build-windows.sh
exe=build-win/launcher/quiventa.exe
bin=build-win/wine-tests
mkdir -p "$bin"
flags=(-O2 -std=c++17 -Wall -Wextra -static)
# True when the program is missing or older than any of its sources.
stale() {
  local target=$1; shift
  for source in "$@"; do [ "$source" -nt "$target" ] && return 0; done
  return 1
}
if stale "$bin/rundll32.exe" tests/wine/stub_rundll32.cpp; then
  $MINGW-g++ "${flags[@]}" -mwindows -o "$bin/rundll32.exe" tests/wine/stub_rundll32.cpp
fi
if stale "$bin/driver.exe" tests/wine/driver.cpp launcher/win_cmdline.cpp launcher/win_cmdline.h tests/common/short_strings.h; then
  $MINGW-g++ "${flags[@]}" -municode -Ilauncher -Itests/common -o "$bin/driver.exe" tests/wine/driver.cpp \
    launcher/win_cmdline.cpp -lversion -lshell32
fi

passed=0
failed=0
pass() { echo "ok $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  timeout 30 "$WINESERVER" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---- The executable ----
# The page inside the .exe is the cross build's own assembly; it must be the
# page the native build makes from the same sources.
cmake -DPAGE_DIR="$PWD/page" -DOUT="$work/native.html" -P page/assemble.cmake
if cmp -s "$work/native.html" build-win/TVQ_Quiventa.html; then
  pass "same-page-as-native-assembly"
else
  fail "same-page-as-native-assembly: build-win/TVQ_Quiventa.html differs from page/ assembled"
fi
# build/ is compared only when it is up to date with page/ (tests/run.sh builds it first).
if [ -f build/TVQ_Quiventa.html ] && [ -z "$(find page -newer build/TVQ_Quiventa.html -print -quit)" ]; then
  if cmp -s build/TVQ_Quiventa.html build-win/TVQ_Quiventa.html; then
    pass "same-page-as-native-build"
  else
    fail "same-page-as-native-build: build/TVQ_Quiventa.html and build-win/TVQ_Quiventa.html differ"
  fi
fi

headers=$($MINGW-objdump -p "$exe")
if grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers"; then
  pass "windowed-subsystem"
else
  fail "windowed-subsystem: $(grep -E '^Subsystem' <<<"$headers")"
fi
# Only DLLs every Windows has: no libstdc++, libgcc or winpthread to ship.
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u | xargs)
extra=$(tr ' ' '\n' <<<"$dlls" | grep -Ev '^(kernel32|msvcrt|user32|advapi32|shell32|ntdll)\.dll$|^$' || true)
if [ -n "$dlls" ] && [ -z "$extra" ]; then
  pass "imports-only-system-dlls ($dlls)"
else
  fail "imports-only-system-dlls: imports $dlls"
fi

# ---- Under Wine: one prefix for the whole run, one driver call per case ----
echo "Preparing a Wine prefix (wineboot)"
if ! timeout 300 "$WINE" wineboot -i >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log"
  fail "wineboot: the Wine prefix could not be made"
  echo "$passed passed, $failed failed"
  exit 1
fi
# A persistent server from here on, so that each case does not start Wine afresh.
timeout 60 "$WINESERVER" -w >/dev/null 2>&1 || true
timeout 30 "$WINESERVER" -p >/dev/null 2>&1 || true

qv="$WINEPREFIX/drive_c/qv"
mkdir -p "$qv/stubbin" "$qv/nostub" "$qv/decoy/rundll32.exe"
cp "$exe" "$qv/quiventa.exe"
cp build-win/TVQ_Quiventa.html "$qv/page.html"
cp "$bin/driver.exe" "$qv/driver.exe"
cp "$bin/rundll32.exe" "$qv/stubbin/rundll32.exe"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' build-win/CMakeCache.txt)

cases=$(timeout 60 "$WINE" "$qv/driver.exe" --list | tr -d '\r') || true
[ -n "$cases" ] || fail "driver: no cases listed"
for name in $cases; do
  set +e
  out=$(timeout 120 "$WINE" "$qv/driver.exe" "$name" "$version" 2>&1 | tr -d '\r')
  status=$?
  set -e
  [ -z "$out" ] || echo "$out"
  if [ "$status" -eq 0 ] && grep -qx "ok $name" <<<"$out"; then
    passed=$((passed + 1))
  else
    [ -n "$out" ] || echo "FAIL $name: no answer from the driver (status $status)"
    failed=$((failed + 1))
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
