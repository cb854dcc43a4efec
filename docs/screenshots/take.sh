#!/usr/bin/env bash
# Takes the screenshots the AppStream file names, from the release build, on a virtual display:
# main-window.png (a styled document), search.png (the search window over it) and
# dark-style.png (the same document in the "Windows10 Dark" style).
# usage: docs/screenshots/take.sh [DISPLAY-NUMBER]   (after scripts/run.sh or scripts/package.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../../build/release"
cli="$build/src/cli/tabrino-cli"
editor="$build/src/app/tabrino"
display="${1:-99}"
"$here/../../scripts/deps.sh" xvfb x11-utils imagemagick xdotool
work="$(mktemp -d /tmp/tabrino-shots.XXXXXX)"
xvfb=""
running=""
cleanup() {
  [[ -n "$running" ]] && kill "$running" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A small stock list: a styled title line, numbers, a total worked out by a logic code.
doc="$work/Bookshop stock.tabrino"
head='{$STR-ITM:CellClr"$00F4E2C8"FonSty"bold"}'
args=()
col=0
for title in Title Author Year Copies Price "Stock value"; do
  args+=(-c "setcell_full $col 0 $head$title"); col=$((col + 1))
done
line=1
while IFS='|' read -r title author year copies price; do
  args+=(-c "setcell 0 $line $title" -c "setcell 1 $line $author" -c "setcell 2 $line $year"
         -c "setcell 3 $line $copies" -c "setcell 4 $line $price"
         -c "setcell 5 $line =eq([3,$line]*[4,$line])")
  line=$((line + 1))
done <<'TABLE'
The Glass Orchard|Mira Castell|2019|4|18.50
Salt and Compass|Jonas Eberle|2021|7|22.00
Winter Ledger|Ana Ruiz|2015|2|12.90
A Field of Lanterns|Tomas Hale|2023|11|24.50
The Quiet Harbour|Elin Sorensen|2018|5|16.00
Northern Letters|Piotr Wala|2020|3|19.90
Paper Rivers|Chiara Neri|2022|9|21.00
TABLE
sum="=eq([5,1]"; for ((y = 2; y < line; y++)); do sum+="+[5,$y]"; done; sum+=")"
args+=(-c "setcell_full 3 3 {\$STR-ITM:FonClr\"clRed\"FonSty\"bold\"}2"
       -c "setcell_full 4 $line {\$STR-ITM:FonAlg\"2\"FonSty\"bold\"}Total"
       -c "setcell_full 5 $line {\$STR-ITM:CellClr\"\$00C8F0D8\"FonSty\"bold\"}$sum")
"$cli" run "$doc" "${args[@]}" --save "$doc" >/dev/null

Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The main window's id once it is shown.
main_window() {
  for _ in $(seq 100); do
    id="$(xwininfo -root -tree | awk '/Tabrino - Main GUI/ {print $1; exit}')"
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "the main window did not appear" >&2; exit 1
}

# The window's area of the screen (with the project button, which stands out over its corner).
shoot() { # WINDOW FILE
  local x y w h
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x="$4}
    /Absolute upper-left Y/ {print "y="$4} /Width/ {print "w="$2} /Height/ {print "h="$2}')"
  import -window root -crop "$((w + 12))x$((h + 12))+$((x - 6))+$((y - 6))" +repage "$2"
}

run_editor() { # STYLE: the interface style in the settings
  local home="$work/home-$1"
  mkdir -p "$home/data/Tabrino" "$home/config" "$home/run" "$home/Documents"
  chmod 700 "$home/run"
  # Its own settings (the style) and a window of 1136 x 640 at (40, 40).
  printf '%s\r\n' "WORKSPACE: $home/Documents/" "Theme: $1" "Scroll Multiplier: 5" \
    "Hide Bottom Pane: true" "Auto save interval: 0" "Disable UndoAndRedo: false" \
    "Editor Method: 1" "Automatic Line Sizing: true" "Auto Line-Size Height: 25" \
    "Number Pane: true" "No Line on Nr. bar: false" "Item State Progressbar: false" \
    "Gray Scale Print: true" "Allow Top Menu Button: true" "Auto-Open last document: false" \
    "Auto-Save Interval: -1" "Color ID: 2" "Theme ID Selection: 0" "Item Highlighting: true" \
    "Local Associations Only: false" "Auto Delete Backups: false" \
    "Auto Delete Backup Interval: 7" "Instant Scroll: false" "Enable Vertical Lines: true" \
    "Enable Horizontal Lines: true" "Drag over selection pref: false" "Minimised Menu: false" \
    "Enable tips on startup: false" "Save value on text navigation: false" \
    "Notification Sound: 0" "Check for updates at startup: false" \
    >"$home/data/Tabrino/useroptions.cfg"
  printf '%s\r\n' 40 40 640 1136 >"$home/data/Tabrino/position.dat"
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb "$editor" "$doc" >"$work/editor.log" 2>&1 &
  running=$!
}

stop_editor() { kill "$running"; wait "$running" 2>/dev/null || true; running=""; }

run_editor Windows
window="$(main_window)"; sleep 1
shoot "$window" "$here/main-window.png"
# The search window: its ribbon button, a query, Enter.
xdotool mousemove --window "$window" 160 50 click 1; sleep 1
xdotool type --delay 40 "the"; xdotool key Return; sleep 2
shoot "$window" "$here/search.png"
stop_editor

run_editor "Windows10 Dark"
window="$(main_window)"; sleep 1
shoot "$window" "$here/dark-style.png"
stop_editor
echo "Screenshots in $here"
