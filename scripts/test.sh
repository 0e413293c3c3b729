#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the end-to-end tests run on an X server
# of their own. Ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

. scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
echo "Tests on display $DISPLAY"
cd build
ctest --output-on-failure -j2
