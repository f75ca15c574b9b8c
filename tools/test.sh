#!/usr/bin/env bash
# Installs what is missing, builds Quorlin and runs every test; then runs the
# start command headless; then runs the tests of the plain C++ layers once more
# under AddressSanitizer and UndefinedBehaviorSanitizer (damaged data files
# must never cause a memory error).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

# tools/start.sh itself, so that a broken start command fails here: it builds
# sample-data/ (whenever the builder is newer than it) and starts the program
# in it, which must get through its start-up and end with status 0. A start-up
# that stops to show a message would wait for an answer: the timeout ends it.
QT_QPA_PLATFORM=offscreen timeout 300 tools/start.sh --quit-after-start-up
echo "tools/start.sh: the program started in sample-data/ and ended cleanly"

# Each test program runs as one test, all its cases in one process: a sanitized
# program takes longer to start than most of its cases take to run.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORLIN_WERROR=ON \
  -DQUORLIN_SANITIZE=ON -DQUORLIN_BUILD_BENCHMARKS=OFF -DQUORLIN_TESTS_PER_PROGRAM=ON
# Only the programs of the tests that run here: the windows are not built again.
cmake --build build-sanitize --target core_tests
(cd build-sanitize && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$(nproc)" -L core)
