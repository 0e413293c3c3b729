#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the tests that open windows run on an X
# server of the test command's own, and each end-to-end test on one of its own besides. Ends with
# CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

# The bitmap reader built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# folder of its own; its tests replay the conformance files and every input the fuzzer ever
# failed on. Before the main tests, so that their summary stays the last thing printed.
cmake -S fuzz/bitmap -B build-sanitize >/dev/null
cmake --build build-sanitize -j2
(cd build-sanitize && ctest --output-on-failure)
# The mask text reader the same way: its seeds and every input its fuzzer ever failed on.
cmake -S fuzz/masks -B build-sanitize-masks >/dev/null
cmake --build build-sanitize-masks -j2
(cd build-sanitize-masks && ctest --output-on-failure)
# The scene maker's work on decoded pixels the same way: its seeds and every input its fuzzer
# ever failed on.
cmake -S fuzz/scene_import -B build-sanitize-scene >/dev/null
cmake --build build-sanitize-scene -j2
(cd build-sanitize-scene && ctest --output-on-failure)

. scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
echo "Tests on display $DISPLAY"
cd build
ctest --output-on-failure -j2
