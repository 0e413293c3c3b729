#!/usr/bin/env bash
# film-export.sh [FOLDER [OUTPUT]]: turns the 101 frames a film wrote into FOLDER (default: the
# current folder) into one video, frames in film order at twelve a second, and prints OUTPUT's
# name. OUTPUT (default FOLDER/film.mp4) is written whole or not at all; its extension picks the
# format:
#   .mp4   H.264 in yuv420p with its index at the front: plays in browsers and on phones
#   .webm  VP9
#   .gif   an animated GIF whose palette is made from the film's own colours
set -euo pipefail
. "$(dirname "$0")/scene-files.sh"

folder=${1:-.}
output=${2:-$folder/film.mp4}

case "${output,,}" in
    *.mp4) format=mp4 ;;
    *.webm) format=webm ;;
    *.gif) format=gif ;;
    *)
        echo "film-export: $output: name the video .mp4, .webm or .gif" >&2
        exit 2
        ;;
esac

missing=()
mapfile -t names < <(film_frame_names)
for name in "${names[@]}"; do
    [ -f "$folder/$name" ] || missing+=("$name")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "film-export: $folder lacks ${#missing[@]} of the $film_frame_count frames of a film:" >&2
    echo "  ${missing[*]}" | fold -s -w 100 >&2
    echo "Run the film (\"vision (2 tours)\") in that folder first." >&2
    exit 1
fi
if ! command -v ffmpeg >/dev/null; then
    echo "film-export: ffmpeg is missing (scripts/setup.sh installs it)" >&2
    exit 1
fi

# ffmpeg reads the frames in film order, whichever their prefix, from a list of their paths, and
# stops at the first it cannot decode. The video is made beside OUTPUT and renamed over it once
# complete.
list=$(mktemp)
partial=$(mktemp "$(dirname "$output")/.film-export.XXXXXX")
trap 'rm -f "$list" "$partial"' EXIT
absolute=$(cd "$folder" && pwd)
{
    echo "ffconcat version 1.0"
    for frame in "${names[@]}"; do
        path="$absolute/$frame"
        printf "file '%s'\n" "${path//\'/\'\\\'\'}"
    done
} >"$list"
encode() {
    if ! ffmpeg -hide_banner -loglevel error -nostdin -y -xerror -f concat -safe 0 -i "$list" \
        -fps_mode passthrough -r 12 "$@" "$partial"; then
        echo "film-export: ffmpeg could not turn the frames of $folder into $output" >&2
        exit 1
    fi
}
# Twelve frames a second, each frame once: the pictures of the list carry no time of their own.
rate="setpts=N/(12*TB)"
# yuv420p halves the colour resolution, so both sides must be even: a frame taken under a window
# manager carries its decorations and can be odd (the bare window, 696 x 480, is not).
even="pad=ceil(iw/2)*2:ceil(ih/2)*2"
case $format in
    mp4)
        encode -vf "$rate,$even" -c:v libx264 -preset veryfast -crf 18 -pix_fmt yuv420p \
            -movflags +faststart -f mp4
        ;;
    webm)
        encode -vf "$rate,$even" -c:v libvpx-vp9 -crf 30 -b:v 0 -pix_fmt yuv420p -row-mt 1 \
            -deadline good -cpu-used 4 -f webm
        ;;
    gif)
        # One palette for the whole film, from every frame's colours, and all 256 of them for
        # colours since frames have no transparency; each frame then stores only the rectangle
        # that changed. The animation repeats.
        palette="palettegen=stats_mode=full:reserve_transparent=0"
        use="paletteuse=dither=floyd_steinberg:diff_mode=rectangle"
        graph="split[frames][sample];[sample]$palette[palette];[frames][palette]$use"
        encode -filter_complex "$rate,$graph" -loop 0 -f gif
        ;;
esac
# mktemp made it private; give it the mode a new file gets.
chmod "$(printf '%o' $((0666 & ~0$(umask))))" "$partial"
mv -f "$partial" "$output"
echo "$output"
