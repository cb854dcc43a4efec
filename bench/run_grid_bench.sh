#!/usr/bin/env bash
# Builds the grid benchmark (release) and runs it on the shared benchmark content.
# Usage: bench/run_grid_bench.sh [LINES]   (default 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
source bench/dataset.sh
bench_csv "$lines"
cmake --preset bench >/dev/null
cmake --build --preset bench --target grid_bench
TABRINO_BENCH_CSV="$csv" build/bench/bench/grid_bench --benchmark_counters_tabular=true
