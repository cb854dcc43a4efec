#!/usr/bin/env bash
# Installs what the benchmarks need (the build, Google Benchmark, GNU time and the peer programs
# they are compared with), builds the bench preset and, when named, runs one benchmark script.
# Usage: scripts/bench.sh [NAME [ARGUMENTS...]]   NAME is a script of bench/ without ".sh",
#        for example: scripts/bench.sh document_io 100000
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${BENCH_PEER_PACKAGES[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench
[ $# -eq 0 ] && exit 0
name=$1
shift
script=bench/${name%.sh}.sh
if [ ! -f "$script" ]; then
  names=(bench/*.sh)
  names=("${names[@]#bench/}")
  echo "scripts/bench.sh: no benchmark '$name'; there are: ${names[*]%.sh}" >&2
  exit 2
fi
exec bash "$script" "$@"
