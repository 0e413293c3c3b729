#!/usr/bin/env bash
# Configures and builds into build/: the targets named (scripts/run.sh names the four programs),
# or without any, the programs, the tests and the benchmarks. The configuration is the same
# either way, so the test command goes on in the same folder with what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVB_WERROR=ON >/dev/null
if [ $# -gt 0 ]; then
    cmake --build build -j"$(nproc)" --target "$@"
else
    cmake --build build -j"$(nproc)"
fi
