#!/usr/bin/env bash
# Installs what is missing, builds Quorlin, builds the sample data directory
# sample-data/ from the results in data/ (again whenever the builder is newer
# than it) and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
if [ ! -f sample-data/Quorlin.cfg ] || [ build/tools/make_sample_data -nt sample-data/Quorlin.cfg ]; then
  rm -rf sample-data
  build/tools/make_sample_data data/results sample-data
fi
cp resources/quorlin.html sample-data/
cd sample-data
exec ../build/quorlin "$@"
