#!/usr/bin/env bash
# Installs what the fuzz targets need (the build and clang with its sanitizer runtimes), then
# builds every target of the fuzz preset, or builds one and runs it on its seed corpus.
# Usage: scripts/fuzz.sh [TARGET [LIBFUZZER-OPTIONS...]]
#        for example: scripts/fuzz.sh expression_fuzz -max_total_time=600
# New inputs the fuzzer finds go to build/fuzz/corpus/TARGET; the seeds in fuzz/corpus stay as
# they are; an input that crashes the target is written to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
cmake --preset fuzz >/dev/null
if [ $# -eq 0 ]; then
  exec cmake --build --preset fuzz
fi
target=$1
shift
if [ ! -f "fuzz/$target.cpp" ]; then
  names=(fuzz/*_fuzz.cpp)
  names=("${names[@]#fuzz/}")
  echo "scripts/fuzz.sh: no target '$target'; there are: ${names[*]%.cpp}" >&2
  exit 2
fi
cmake --build --preset fuzz --target "$target"
binary=build/fuzz/fuzz/$target
corpora=("build/fuzz/corpus/$target")
[ -d "fuzz/corpus/${target%_fuzz}" ] && corpora+=("fuzz/corpus/${target%_fuzz}")
mkdir -p "${corpora[0]}" build/fuzz/artifacts
options=(-artifact_prefix=build/fuzz/artifacts/)
case $target in
  setcell_fuzz | console_fuzz) options+=(-dict=fuzz/stylecode.dict) ;;
  logiccodes_fuzz) options+=(-dict=fuzz/logiccodes.dict) ;;
esac
# The document targets write temporary files; memory is quicker than the disk.
export TMPDIR=${TMPDIR:-/dev/shm}
exec "$binary" "${options[@]}" "$@" "${corpora[@]}"
