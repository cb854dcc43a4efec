#!/usr/bin/env bash
# Builds the programs (release) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/cli/tabrino-cli new "$@"
