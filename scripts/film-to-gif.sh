#!/usr/bin/env bash
# film-to-gif.sh [FOLDER [OUTPUT]]: the film of FOLDER as an animated GIF, OUTPUT defaulting to
# FOLDER/film.gif. Kept for the habit: film-export.sh does it and makes videos too.
set -euo pipefail
folder=${1:-.}
exec "$(dirname -- "$0")/film-export.sh" "$folder" "${2:-$folder/film.gif}"
