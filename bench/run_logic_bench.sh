#!/usr/bin/env bash
# Builds the logic-code benchmark (release) and runs it on the shared benchmark content.
# Usage: bench/run_logic_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
source bench/dataset.sh
bench_csv "1000"
cmake --preset bench >/dev/null
cmake --build --preset bench --target logic_bench
TABRINO_BENCH_CSV="$csv" build/bench/bench/logic_bench --benchmark_counters_tabular=true
