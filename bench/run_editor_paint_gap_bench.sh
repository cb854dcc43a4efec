#!/usr/bin/env bash
# Builds the main window's paint-gap benchmark and runs it on the offscreen platform over the
# shared benchmark content. Usage: bench/run_editor_paint_gap_bench.sh [LINES] [PRESET]
# (default 1000000 lines, the release "bench" preset).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
preset=${2:-bench}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
source bench/dataset.sh
bench_csv "$lines"
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" --target editor_paint_gap_bench
QT_QPA_PLATFORM=offscreen TABRINO_BENCH_CSV="$csv" "build/$preset/bench/editor_paint_gap_bench"
