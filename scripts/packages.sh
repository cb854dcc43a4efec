# The Debian packages of each purpose; sourced by the set-up scripts.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libsqlite3-dev
                qt6-multimedia-dev libxlsxwriter-dev libminizip-dev libexpat1-dev zlib1g-dev libisal-dev
                libsodium-dev qt6-translations-l10n)
# poppler-utils: the printing tests read their PDF files back with pdfinfo and pdftotext.
TEST_PACKAGES=(libgtest-dev libgmock-dev dbus-daemon python3-openpyxl poppler-utils)
BENCH_PACKAGES=(libbenchmark-dev python3 time linux-perf valgrind)
# libreoffice-calc also runs headless; its -nogui variant would replace it (and the screenshots
# taken under Xvfb need it).
BENCH_PEER_PACKAGES=(libreoffice-calc gnumeric sqlite3 miller hyperfine)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What the run command needs on a machine without a display: a virtual display and a screenshot tool.
RUN_HEADLESS_PACKAGES=(xvfb x11-utils imagemagick)
# Making the Debian package (dpkg-shlibdeps computes its dependencies; CPack needs `file`).
PACKAGE_PACKAGES=(dpkg-dev file)
# Checking it: a fresh Debian root to install it in, lintian, and the virtual display that shows
# the installed editor.
PACKAGE_CHECK_PACKAGES=(debootstrap lintian xvfb x11-utils imagemagick)
