#!/usr/bin/env bash
# film-export.sh [FOLDER [OUTPUT]]: turns the 101 frames a film wrote into FOLDER (default: the
# current folder) into one video, and prints OUTPUT's name. OUTPUT (default FOLDER/film.mp4) is
# .mp4, .webm or .gif. The work is varbodine1-film's (--captured, which says more): every frame
# checked alike, twelve frames a second, the video written whole or not at all. This script finds
# the program (VB_FILM_PROGRAM, else build/varbodine1-film beside the scripts, else the installed
# one) and keeps the script's old ways: its refusal of other names, its printout.
set -euo pipefail

folder=${1:-.}
output=${2:-$folder/film.mp4}

case "${output,,}" in
    *.mp4 | *.webm | *.gif) ;;
    *)
        echo "film-export: $output: name the video .mp4, .webm or .gif" >&2
        exit 2
        ;;
esac

program=${VB_FILM_PROGRAM:-$(dirname -- "$0")/../build/varbodine1-film}
if [ ! -x "$program" ]; then
    program=$(command -v varbodine1-film) || {
        echo "film-export: varbodine1-film is missing: build it (scripts/build.sh) or install it" >&2
        exit 1
    }
fi

# The program removes what it began when it is stopped: a signal to this script goes on to it.
"$program" --captured "--output=$output" -- "$folder" >/dev/null &
child=$!
for signal in HUP INT TERM; do
    trap 'kill -'$signal' "$child" 2>/dev/null || true' $signal
done
status=0
# wait returns early when a signal comes; the program's own end is waited for again.
while :; do
    wait "$child" && status=0 || status=$?
    kill -0 "$child" 2>/dev/null || break
done
[ "$status" -eq 0 ] || exit "$status"
printf '%s\n' "$output"
