#!/usr/bin/env bash
# Builds the clipboard benchmark (release) and runs it: pasting a block of 10,000 lines x 10
# columns of the shared content, as a spreadsheet puts it on the clipboard and in the editor's
# own block form, and copying the same block.
# Usage: bench/run_clipboard_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
source bench/dataset.sh
bench_csv "20000"
cmake --preset bench >/dev/null
cmake --build --preset bench --target clipboard_bench
TABRINO_BENCH_CSV="$csv" QT_QPA_PLATFORM=offscreen build/bench/bench/clipboard_bench \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
