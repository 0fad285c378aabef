#!/usr/bin/env bash
# Pictures of the main window and of every report window, built on the demo data,
# on a virtual display of its own (Xvfb).
#   scripts/screenshots.sh [OUTDIR] [--zone Z] [--normal] [--display N]    (default OUTDIR: build/screenshots)
# --normal: report windows restored to their own size instead of maximised.
# --display N: the virtual display's number (default: the first free one from 90).
# docs/ holds the two the README shows (main.png, DayStatMenuItem.png).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$repo/build/screenshots" generator=() pictures=() display=
while [ $# -gt 0 ]; do
  case $1 in
    --zone) generator+=("$1" "${2:?--zone needs a value}"); shift ;;
    --display) display=${2:?--display needs a number}; shift ;;
    --normal) pictures+=("$1") ;;
    *) out=$1 ;;
  esac
  shift
done
"$repo/scripts/setup.sh"
"$repo/scripts/build.sh"
source "$repo/scripts/demo-env.sh"
prepare_demo "${generator[@]}"

# A free display number: none of ours may be taken from someone else.
if [ -z "$display" ]; then
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
fi
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" "$repo/build/bin/cksstat-screenshots" "$out" "${pictures[@]}"
