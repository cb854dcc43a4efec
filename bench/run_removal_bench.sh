#!/usr/bin/env bash
# Builds the folder-removal benchmark (release) and runs it on the shared benchmark content.
# Usage: bench/run_removal_bench.sh [LINES]   (default 200000: 4,000 files in 200 folders)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-200000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
source bench/dataset.sh
bench_csv "$lines"
cmake --preset bench >/dev/null
cmake --build --preset bench --target removal_bench
TABRINO_BENCH_CSV="$csv" build/bench/bench/removal_bench --benchmark_counters_tabular=true
