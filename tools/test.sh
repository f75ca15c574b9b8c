#!/usr/bin/env bash
# Installs what is missing, builds Quorlin and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
