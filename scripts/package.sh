#!/usr/bin/env bash
# Builds the release and makes the Debian package build/release/package/tabrino_<version>_<arch>.deb
# with CPack: the programs in /usr/bin, the data in /usr/share/tabrino, the desktop entry, icons,
# document type, AppStream file, tabrino-cli's manual page and bash completion; dependencies
# computed from the binaries.
#
# usage: scripts/package.sh [--check [CHECK-OPTIONS]]
#   --check  then run lintian on it (no errors allowed) and scripts/check-package.sh, which
#            installs it into a fresh Debian root and checks it there (needs root); the options
#            after it go to that script (--display N, --shot FILE, --keep)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

check=false
case "${1:-}" in
  --check) check=true; shift ;;
  "") ;;
  -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "usage: $0 [--check [CHECK-OPTIONS]]" >&2; exit 2 ;;
esac

scripts/deps.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/package/tabrino_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb="$(ls build/release/package/tabrino_*.deb)"
echo "Package: $deb"
$check || exit 0

scripts/deps.sh "${PACKAGE_CHECK_PACKAGES[@]}"
echo "--- lintian"
# Errors fail the check; the warnings that stay are explained in docs/packaging.md.
lintian --fail-on error --display-info "$deb"
scripts/check-package.sh "$@" "$deb"
