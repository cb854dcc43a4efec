#!/usr/bin/env bash
# Builds the programs (release) and starts the editor with the arguments given.
# Without a display it shows the editor on a virtual display instead: it starts Xvfb, opens the
# main window with a throw-away data folder (the user's own settings are not touched), saves a
# screenshot, prints where it is and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build --preset release
editor=build/release/src/app/tabrino

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$editor" "$@"
fi

scripts/deps.sh "${RUN_HEADLESS_PACKAGES[@]}"
work=$(mktemp -d /tmp/tabrino-run.XXXXXX)
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${editor_pid:-}" ] && kill "$editor_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A data folder that already exists means no first-run welcome: the main window comes up.
mkdir -p "$work/data/Tabrino" "$work/home/Documents"
DISPLAY=":$display" HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work" "$editor" "$@" >"$work/tabrino.log" 2>&1 &
editor_pid=$!
for _ in $(seq 100); do
  DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q 'Tabrino - Main GUI' && break
  sleep 0.1
done
sleep 1
shot="$work/tabrino-main-window.png"
DISPLAY=":$display" import -window root "$shot"
echo "Tabrino ran on a virtual display; its main window is in: $shot"
