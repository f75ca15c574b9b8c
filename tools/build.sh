#!/usr/bin/env bash
# Installs what is missing and builds Quorlin into build/: every target, or
# only the targets named as arguments (and what they need).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Debug information is cut to line tables (-g1): backtraces and a debugger
# still name the function, file and line, and the build takes about a third
# less CPU time than with the full information (configure a tree of your own
# for a debugging session that reads variables).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLIN_WERROR=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build "${targets[@]}"
