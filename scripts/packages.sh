# The Debian packages of each purpose; sourced by the set-up scripts.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libsqlite3-dev
                qt6-multimedia-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev)
BENCH_PACKAGES=(libbenchmark-dev python3)
BENCH_PEER_PACKAGES=(libreoffice-calc-nogui gnumeric)
# What the run command needs on a machine without a display: a virtual display and a screenshot tool.
RUN_HEADLESS_PACKAGES=(xvfb x11-utils imagemagick)
