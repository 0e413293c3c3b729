#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the current folder.
set -euo pipefail
here=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$here"
exec "$root/build/varbodine1"
