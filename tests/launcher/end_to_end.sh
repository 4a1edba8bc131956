#!/usr/bin/env bash
# Starts the real launcher in throwaway folders and checks what it leaves behind.
#
#   end_to_end.sh <quiventa> <assembled page> [case ...]
#
# Each case gives the launcher a made-up profile under one throwaway folder W:
# HOME=W/home, TMPDIR=W/tmp, PATH=W/bin, no XDG_CACHE_HOME, current folder W/cwd,
# umask 022. W/bin holds a stub xdg-open that records its arguments in W/rec
# instead of opening a browser, then stays until the launcher has exited (W/done),
# so a launcher that waited for it would run into the time limit. Run as root,
# the launcher runs as the user nobody (setpriv), so folders and files without
# write permission really are unwritable to it. Every start must exit 0 and
# print nothing.
set -euo pipefail

cases=(
  fresh_profile second_start_rewrites
  cache_var:unset cache_var:empty cache_var:relative
  home_unusable:unset home_unusable:empty home_unusable:relative
  quiventa_is_a_file read_only_page both_writes_fail space_in_base arguments_ignored
  no_opener:empty_folder no_opener:path_unset planted_opener_passed_over opener_only_in_cwd
  link_at_fallback_path fifo_at_page_path file_size_limit
)
page_name=TVQ_Quiventa.html

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- Setting up a profile ----

# make_stub <folder> <label>: an xdg-open that first makes noise on its output
# streams (which must lead nowhere), then writes its label, where its standard
# input comes from, its argument count and its arguments, one per line, to a
# record file of its own, and then waits (at most 30 s, or until the case is
# cleared away) for W/done.
make_stub() {
  mkdir -p "$1"
  cat >"$1/xdg-open" <<EOF
#!/bin/sh
echo "opener on stdout"
echo "opener on stderr" >&2
{ echo '$2'; $(command -v readlink) /proc/\$\$/fd/0; echo "\$#"; printf '%s\n' "\$@"; } >'$W/rec/part.'\$\$
$(command -v mv) '$W/rec/part.'\$\$ '$W/rec/opened.'\$\$
i=0
while [ -d '$W/rec' ] && [ ! -e '$W/done' ] && [ \$i -lt 300 ]; do $(command -v sleep) 0.1; i=\$((i + 1)); done
EOF
  chmod 755 "$1/xdg-open"
}

setup() {
  W=$(mktemp -d)
  trap 'chmod -R u+w "$W" 2>/dev/null; rm -rf "$W"' EXIT
  chmod 755 "$W"
  mkdir "$W/home" "$W/tmp" "$W/rec" "$W/cwd"
  make_stub "$W/bin" trusted
  cp "$exe" "$W/quiventa"
  envv=(HOME="$W/home" TMPDIR="$W/tmp" PATH="$W/bin")
}

# ---- Running the launcher ----

# launch [argument ...]: one start with the environment in envv, bounded so a
# launcher that waits for anything fails instead of hanging the test; with
# fsize set, under that file-size limit (ulimit -f, in KiB).
launch() {
  rm -f "$W"/rec/* "$W/done"
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$W"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  local rc=0
  (cd "$W/cwd" && umask 022 && { [ -z "${fsize:-}" ] || ulimit -f "$fsize"; } &&
    exec timeout 10 "${as[@]}" env -i "${envv[@]}" "$W/quiventa" "$@") \
    >"$W/stdout" 2>"$W/stderr" || rc=$?
  touch "$W/done"
  [ "$rc" -eq 0 ] || fail "exit status $rc"
  [ ! -s "$W/stdout" ] || fail "printed on stdout: $(cat "$W/stdout")"
  [ ! -s "$W/stderr" ] || fail "printed on stderr: $(cat "$W/stderr")"
}

# ---- Checks ----

expect_page() {
  [ -f "$1" ] || fail "no page at $1"
  cmp -s "$page" "$1" || fail "$1 differs from the assembled page"
}

expect_mode() {
  local mode
  mode=$(stat -c %a "$2")
  [ "$mode" = "$1" ] || fail "mode of $2 is $mode, not $1"
}

expect_absent() {
  if [ -e "$1" ] || [ -L "$1" ]; then fail "$1 should not exist"; fi
}

expect_content() {
  [ "$(cat "$1")" = "$2" ] || fail "$1 was changed"
}

# The opener is not waited for, so give the stub up to 5 s to leave its record.
expect_opened() {
  for _ in $(seq 50); do
    compgen -G "$W/rec/opened.*" >/dev/null && break
    sleep 0.1
  done
  local records=("$W"/rec/opened.*)
  [ -e "${records[0]}" ] || fail "the opener was not started"
  [ ${#records[@]} -eq 1 ] || fail "${#records[@]} openers were started"
  local want
  want=$(printf '%s\n' trusted /dev/null 1 "$1")
  [ "$(cat "${records[0]}")" = "$want" ] ||
    fail "opener record is [$(cat "${records[0]}")], wanted [$want]"
  if [ -s "$W/stdout" ] || [ -s "$W/stderr" ]; then
    fail "the opener's output reached the console: $(cat "$W/stdout" "$W/stderr")"
  fi
}

# Nothing to wait for here: a start that should not happen is given a second.
expect_not_opened() {
  sleep 1
  ! compgen -G "$W/rec/opened.*" >/dev/null || fail "an opener was started: $(cat "$W"/rec/opened.*)"
}

# ---- Cases ----

case_fresh_profile() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  launch
  local dir=$W/cache/Tavistrell/Quiventa
  expect_page "$dir/$page_name"
  expect_mode 755 "$W/cache/Tavistrell"
  expect_mode 755 "$dir"
  expect_mode 644 "$dir/$page_name"
  expect_opened "$dir/$page_name"
  expect_absent "$W/tmp/$page_name"
}

case_second_start_rewrites() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  launch
  local file=$W/cache/Tavistrell/Quiventa/$page_name
  expect_opened "$file"
  # The user's edit makes the file longer than the page: truncation must show.
  { echo "edited by hand"; cat "$page"; } >"$file"
  launch
  expect_page "$file"
  [ "$(ls -A "$W/cache/Tavistrell/Quiventa")" = "$page_name" ] || fail "a second copy appeared"
  expect_opened "$file"
}

# An XDG_CACHE_HOME that is unset, empty or relative is passed over for HOME.
case_cache_var() {
  case $1 in
    empty) envv+=(XDG_CACHE_HOME=) ;;
    relative) envv+=(XDG_CACHE_HOME=rel/cache) ;;
  esac
  launch
  local file=$W/home/.cache/Tavistrell/Quiventa/$page_name
  expect_page "$file"
  expect_opened "$file"
  expect_absent "$W/cwd/rel"
}

# Without a usable HOME either, the page goes under the temporary folder.
case_home_unusable() {
  envv=(TMPDIR="$W/tmp" PATH="$W/bin")
  case $1 in
    empty) envv+=(HOME=) ;;
    relative) envv+=(HOME=home XDG_CACHE_HOME=rel/cache) && mkdir "$W/cwd/home" ;;
  esac
  launch
  local dir=$W/tmp/Tavistrell/Quiventa
  expect_page "$dir/$page_name"
  expect_mode 755 "$W/tmp/Tavistrell"
  expect_mode 755 "$dir"
  expect_mode 644 "$dir/$page_name"
  expect_opened "$dir/$page_name"
  expect_absent "$W/cwd/home/.cache"
}

case_quiventa_is_a_file() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  mkdir -p "$W/cache/Tavistrell"
  echo "not a folder" >"$W/cache/Tavistrell/Quiventa"
  launch
  expect_content "$W/cache/Tavistrell/Quiventa" "not a folder"
  expect_page "$W/tmp/$page_name"
  expect_opened "$W/tmp/$page_name"
}

case_read_only_page() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  local file=$W/cache/Tavistrell/Quiventa/$page_name
  mkdir -p "$(dirname "$file")"
  echo "kept" >"$file"
  chmod 444 "$file"
  launch
  expect_content "$file" "kept"
  expect_page "$W/tmp/$page_name"
  expect_opened "$W/tmp/$page_name"
}

case_both_writes_fail() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  mkdir "$W/cache"
  chmod 555 "$W/cache" "$W/tmp"
  launch
  expect_absent "$W/cache/Tavistrell"
  expect_absent "$W/tmp/$page_name"
  expect_opened "$W/tmp/$page_name"
}

case_space_in_base() {
  envv+=(XDG_CACHE_HOME="$W/User Data/cache")
  launch
  local file="$W/User Data/cache/Tavistrell/Quiventa/$page_name"
  expect_page "$file"
  expect_opened "$file"
}

case_arguments_ignored() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  launch --help -h "/?" "" "$W/elsewhere.html" "$W/tmp"
  local file=$W/cache/Tavistrell/Quiventa/$page_name
  expect_page "$file"
  expect_opened "$file"
  expect_absent "$W/elsewhere.html"
  expect_absent "$W/tmp/$page_name"
}

case_no_opener() {
  case $1 in
    empty_folder) mkdir "$W/none" && envv=(HOME="$W/home" TMPDIR="$W/tmp" PATH="$W/none") ;;
    path_unset) envv=(HOME="$W/home" TMPDIR="$W/tmp") ;;
  esac
  launch
  expect_page "$W/home/.cache/Tavistrell/Quiventa/$page_name"
}

# Stubs in the current folder, reachable through an empty, "." or relative PATH
# entry, come first; only the one in an absolute entry may run.
case_planted_opener_passed_over() {
  make_stub "$W/cwd" planted
  make_stub "$W/cwd/rel" planted
  envv=(HOME="$W/home" TMPDIR="$W/tmp" PATH=":.:rel:$W/bin")
  launch
  expect_opened "$W/home/.cache/Tavistrell/Quiventa/$page_name"
}

case_opener_only_in_cwd() {
  make_stub "$W/cwd" planted
  make_stub "$W/cwd/rel" planted
  envv=(HOME="$W/home" TMPDIR="$W/tmp" PATH="::.:rel:")
  launch
  expect_page "$W/home/.cache/Tavistrell/Quiventa/$page_name"
  expect_not_opened
}

# The temporary folder is shared with other users: a link planted at the
# fallback path must not make the launcher overwrite the file it points to.
case_link_at_fallback_path() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  mkdir -p "$W/cache/Tavistrell"
  echo "not a folder" >"$W/cache/Tavistrell/Quiventa"
  echo "precious" >"$W/home/notes"
  ln -s "$W/home/notes" "$W/tmp/$page_name"
  launch
  expect_content "$W/home/notes" "precious"
  expect_opened "$W/tmp/$page_name"
}

# A FIFO where the page goes must neither hold the launcher up nor take the page.
case_fifo_at_page_path() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  mkdir -p "$W/cache/Tavistrell/Quiventa"
  mkfifo "$W/cache/Tavistrell/Quiventa/$page_name"
  launch
  expect_page "$W/tmp/$page_name"
  expect_opened "$W/tmp/$page_name"
}

# A file-size limit below the page's size: both writes stop part way, which
# must end neither the launcher nor the start of the opener.
case_file_size_limit() {
  envv+=(XDG_CACHE_HOME="$W/cache")
  fsize=1
  launch
  local file=$W/cache/Tavistrell/Quiventa/$page_name
  [ "$(stat -c %s "$file")" -eq 1024 ] || fail "the first write was not cut at the limit"
  [ "$(stat -c %s "$W/tmp/$page_name")" -eq 1024 ] || fail "the fallback write was not cut at the limit"
  expect_opened "$W/tmp/$page_name"
}

# ---- Driver: each case in a process of its own, every case run ----

[ $# -ge 2 ] || fail "usage: $0 <quiventa> <assembled page> [case ...]"
exe=$(realpath "$1")
page=$(realpath "$2")
shift 2

if [ "${1:-}" = --one ]; then
  name=$2
  setup
  if [[ $name == *:* ]]; then "case_${name%%:*}" "${name#*:}"; else "case_$name"; fi
  exit 0
fi

[ $# -gt 0 ] || set -- "${cases[@]}"
failed=()
for name in "$@"; do
  if bash "$0" "$exe" "$page" --one "$name"; then echo "ok   $name"; else
    echo "FAIL $name"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || fail "${#failed[@]} of $# cases failed: ${failed[*]}"
