# The Debian packages of each purpose; sourced by the set-up scripts.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libsqlite3-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev dbus-daemon)
BENCH_PACKAGES=(libbenchmark-dev python3 time)
BENCH_PEER_PACKAGES=(libreoffice-calc-nogui gnumeric sqlite3 miller hyperfine)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
