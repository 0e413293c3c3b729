#!/usr/bin/env bash
# film-to-gif.sh [FOLDER [OUTPUT]]: turns the 101 frames a film wrote into FOLDER (default: the
# current folder) into one animated GIF, in frame order: film0..film25, imagesfilm26..imagesfilm49,
# film50..film75, imagesfilm76..imagesfilm100. OUTPUT defaults to FOLDER/film.gif.
set -euo pipefail

folder=${1:-.}
output=${2:-$folder/film.gif}

# The film names a frame "imagesfilm" when it is captured after the first layer only (frames 26
# to 49 and 76 to 100), "film" otherwise.
frame_name() {
    local i=$1
    if { [ "$i" -gt 25 ] && [ "$i" -lt 50 ]; } || [ "$i" -gt 75 ]; then
        echo "imagesfilm$i.bmp"
    else
        echo "film$i.bmp"
    fi
}

frames=()
missing=()
for i in $(seq 0 100); do
    name=$(frame_name "$i")
    if [ -f "$folder/$name" ]; then
        frames+=("$folder/$name")
    else
        missing+=("$name")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "film-to-gif: $folder lacks ${#missing[@]} of the 101 frames of a film:" >&2
    echo "  ${missing[*]}" | fold -s -w 100 >&2
    echo "Run the film (\"vision (2 tours)\") in that folder first." >&2
    exit 1
fi

command -v convert >/dev/null || { echo "film-to-gif: ImageMagick's convert is missing" >&2; exit 1; }
# About twelve frames a second; the animation repeats.
convert -delay 8 -loop 0 "${frames[@]}" -layers Optimize "$output"
echo "$output"
