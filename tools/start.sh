#!/usr/bin/env bash
# Installs what is missing, builds Quorlin, builds the sample data directory
# sample-data/ from the results in data/ (again whenever the builder is newer
# than it: a sample the user has changed is kept aside, see make_sample_data
# --help), puts the help page with its pictures into it and starts the program
# in it, with a local download server that serves sample-data/download/ and is
# named in sample-data/Server.cfg; the server stops when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what this script runs: the tests and benchmarks are left to tools/test.sh.
if [ ! -x build/quorlin ]; then
  echo "Building Quorlin: the first build takes a few minutes; later starts rebuild only what changed."
fi
tools/build.sh quorlin make_sample_data serve_downloads
# The builder writes its record of the sample last.
if [ ! -f sample-data/Sample.manifest ] || [ build/tools/make_sample_data -nt sample-data/Sample.manifest ]; then
  build/tools/make_sample_data --results data/results sample-data
fi
cmake -DDESTINATION=sample-data -P cmake/HelpPage.cmake

# The server writes its address, the first line of Server.cfg, once it listens.
rm -f sample-data/Server.cfg
build/tools/serve_downloads sample-data/download >sample-data/Server.cfg &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  if [ -s sample-data/Server.cfg ] || ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ ! -s sample-data/Server.cfg ]; then
  echo "the download server did not start" >&2
  exit 1
fi

# The download server listens on this machine, where a proxy of the
# environment could not reach it: the program goes to it directly.
export no_proxy="127.0.0.1,localhost${no_proxy:+,$no_proxy}"
export NO_PROXY="127.0.0.1,localhost${NO_PROXY:+,$NO_PROXY}"

# The program runs in the background so that a signal to this script reaches
# the trap at once: it ends the program, and the exit ends the server.
cd sample-data
../build/quorlin "$@" &
program=$!
trap 'kill "$program" 2>/dev/null || true' INT TERM
status=0
wait "$program" || status=$?
wait "$program" 2>/dev/null || true
exit "$status"
