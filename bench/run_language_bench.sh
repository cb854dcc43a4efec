#!/usr/bin/env bash
# Builds the language benchmark (release) and runs it: reading the shipped German file, start-up
# step 1 with German against English, and switching the language of an editor whose main
# window, message history and welcome window are open.
# Usage: bench/run_language_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target language_bench
QT_QPA_PLATFORM=offscreen build/bench/bench/language_bench \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
