#!/usr/bin/env bash
# Installs what is missing, builds Quorlin and starts it with sample-data/ as
# its data directory.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
mkdir -p sample-data
cd sample-data
exec ../build/quorlin "$@"
