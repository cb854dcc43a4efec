#!/usr/bin/env bash
# The editor's start-up, idle CPU and memory on a virtual display, beside LibreOffice Calc.
# Usage: bench/editor_startup.sh [LINES] [RUNS]   (default 1000000 lines, 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
runs=${2:-5}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${RUN_HEADLESS_PACKAGES[@]}" xdotool libreoffice-calc

source bench/dataset.sh
bench_document "$lines"
ods="$data/data-$lines.ods"
if [ ! -s "$ods" ]; then
  profile=$(mktemp -d)
  soffice "-env:UserInstallation=file://$profile" --headless --convert-to ods --outdir "$data" "$csv" >/dev/null 2>&1
  rm -rf "$profile"
fi

{ cmake --preset release && cmake --build --preset release --target tabrino; } >/dev/null

work=$(mktemp -d)
display=${BENCH_DISPLAY:-98}
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=":$display" python3 bench/editor_startup.py build/release/src/app/tabrino "$doc" "$ods" "$runs"
