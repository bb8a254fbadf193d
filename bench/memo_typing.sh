#!/usr/bin/env bash
# Typing into the desktop tool's memo on a private display (Xvfb), for memos of 30 and
# 300,000 lines: how long 100 characters typed at the end take to reach Memo.txt after
# the last key, and how many of 100 more, typed over 3 s, a kill -9 just after the last
# key loses. Usage: bench/memo_typing.sh [BUILD_DIR]; GLYPHGRAB_EXE=path measures that
# executable instead (another build's, unbuilt here).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup installs it)" >&2; exit 1; }
done
if [ -z "${GLYPHGRAB_EXE:-}" ]; then
  cmake --build "$build" --target glyphgrab >/dev/null
  GLYPHGRAB_EXE=$build/src/gui/glyphgrab
fi
exe=$(realpath "$GLYPHGRAB_EXE")

work=$(mktemp -d)
xvfb=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

now_ms() { date +%s%3N; }
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
wait_for() {  # a command that must succeed within 60 s
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  echo "gave up waiting for: $*" >&2
  return 1
}
has_window() { [ -n "$(window "$1")" ]; }
ends_with() { tail -c "${#1}" "$2" 2>/dev/null | grep -qF -- "$1"; }

typed=$(printf 'k%.0s' $(seq 100))
printf '%-8s %24s %30s\n' lines "100 keys reach the file" "lost by kill -9 (of 100, 3 s)"
for lines in 30 300000; do
  dir="$work/app-$lines"
  mkdir -p "$dir"
  cp "$exe" "$dir/glyphgrab"
  { printf '\xEF\xBB\xBF'; seq -f "memo line %g 通り芯 階段" 1 "$lines" | sed 's/$/\r/'; } >"$dir/Memo.txt"
  "$dir/glyphgrab" >/dev/null 2>&1 &
  app_pid=$!
  wait_for has_window 'Glyphgrab Ver.1.10'
  main=$(window 'Glyphgrab Ver.1.10')
  memo=
  for _ in $(seq 60); do
    xdotool windowfocus --sync "$main" key alt+m 2>/dev/null || true
    sleep 0.5
    memo=$(window '^メモ$')
    [ -n "$memo" ] && break
  done
  [ -n "$memo" ] || { echo "the memo window did not open" >&2; exit 1; }
  xdotool windowfocus --sync "$memo" key ctrl+End
  sleep 1

  xdotool type --delay 10 "$typed"
  start=$(now_ms)
  wait_for ends_with "$typed" "$dir/Memo.txt"
  reached=$(( $(now_ms) - start ))

  # A kill -9 right after the last key: what the file holds of the second 100.
  xdotool type --delay 30 "${typed//k/j}"
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  kept=$(tail -c 200 "$dir/Memo.txt" | tr -cd 'j' | wc -c)
  printf '%-8s %21s ms %25s keys\n' "$lines" "$reached" "$((100 - kept))"
done
