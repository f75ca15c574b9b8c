#!/usr/bin/env bash
# Installs what is missing, builds Quorlin and runs every test; then runs the
# tests of the plain C++ layers once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (damaged data files must never cause a memory error).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORLIN_WERROR=ON \
  -DQUORLIN_SANITIZE=ON -DQUORLIN_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize
(cd build-sanitize && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$(nproc)" -L core)
