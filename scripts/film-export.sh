#!/usr/bin/env bash
# film-export.sh [FOLDER [OUTPUT]]: turns the 101 frames a film wrote into FOLDER (default: the
# current folder) into one video, frames in film order at twelve a second, and prints OUTPUT's
# name. OUTPUT (default FOLDER/film.mp4) is written whole or not at all; its extension picks the
# format:
#   .mp4   H.264 in yuv420p with its index at the front: plays in browsers and on phones
#   .webm  VP9
#   .gif   an animated GIF whose palette is made from the film's own colours
# Every frame must have the size and pixel format of the others: the odd ones are named and the
# video is not made (scaling or converting one frame would hide a film gone wrong). An OUTPUT that
# is a symbolic link stays one: the file it leads to is replaced.
set -euo pipefail
. "$(dirname -- "$0")/scene-files.sh"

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
if [ -d "$output" ]; then
    echo "film-export: $output is a folder: name the video file to write" >&2
    exit 2
fi
# The file written: OUTPUT, or where its chain of links leads (readlink's output ends in "x" so
# that a name ending in a newline keeps it).
target=$output
if [ -L "$output" ]; then
    target=$(readlink -m -- "$output" && echo x)
    target=${target%$'\n'x}
fi
if [ -e "$target" ] && [ ! -f "$target" ]; then
    echo "film-export: $output is no regular file: it is not replaced" >&2
    exit 2
fi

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

# frame_format BYTES...: sets `frame` to what decides the pixels ffmpeg decodes from a Windows
# bitmap, read from the start of its file: "W x H, B-bit" and the compression, with the colour
# masks where it has them; or "not a bitmap".
frame_format() {
    local -a b=("$@" 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
        0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0)
    # le OFFSET SIZE: the little-endian number there, in `value`.
    le() {
        local k
        value=0
        for ((k = $2 - 1; k >= 0; k--)); do value=$((value << 8 | b[$1 + k])); done
    }
    frame="not a bitmap"
    (($# >= 26 && b[0] == 66 && b[1] == 77)) || return 0
    local value width height bits compression=0
    le 14 4
    if ((value == 12)); then
        le 18 2 && width=$value
        le 20 2 && height=$value
        le 24 2 && bits=$value
    elif (($# >= 34)); then
        le 18 4 && width=$((value < 1 << 31 ? value : value - (1 << 32)))
        # A negative height is top-down rows: the same pixels.
        le 22 4 && height=$((value < 1 << 31 ? value : (1 << 32) - value))
        le 28 2 && bits=$value
        le 30 4 && compression=$value
    else
        return 0
    fi
    frame="$width x $height, $bits-bit"
    case $compression in
        0) ;;
        1) frame+=" RLE8" ;;
        2) frame+=" RLE4" ;;
        3 | 6)
            local red green blue
            le 54 4 && red=$value
            le 58 4 && green=$value
            le 62 4 && blue=$value
            frame+=$(printf " bitfields %x/%x/%x" "$red" "$green" "$blue")
            ;;
        *) frame+=" compression $compression" ;;
    esac
}

# The first 70 bytes of every frame, read by two processes for the whole film (a few hundred
# small ones would cost more than ffmpeg's work), cut apart by the frames' sizes. The film's format
# is the one most frames have; every other frame is named.
paths=()
for name in "${names[@]}"; do paths+=("$folder/$name"); done
mapfile -t sizes < <(stat -L -c %s -- "${paths[@]}")
read -r -d '' -a heads < <(head -q -c 70 -- "${paths[@]}" | od -An -v -t u1) || true
declare -A formats count
at=0
for i in "${!names[@]}"; do
    length=$((sizes[i] < 70 ? sizes[i] : 70))
    frame_format "${heads[@]:at:length}"
    at=$((at + length))
    formats[${names[$i]}]=$frame
    count[$frame]=$((${count[$frame]:-0} + 1))
done
usual=${formats[${names[0]}]}
for format_seen in "${!count[@]}"; do
    [ "${count[$format_seen]}" -le "${count[$usual]}" ] || usual=$format_seen
done
odd=()
for name in "${names[@]}"; do
    if [ "${formats[$name]}" != "$usual" ] || [ "$usual" = "not a bitmap" ]; then
        odd+=("$name: ${formats[$name]}")
    fi
done
if [ ${#odd[@]} -gt 0 ]; then
    echo "film-export: in $folder, ${#odd[@]} of the $film_frame_count frames differ from the" \
        "film's $usual; a video needs every frame alike:" >&2
    printf '  %s\n' "${odd[@]}" >&2
    echo "Run the film (\"vision (2 tours)\") in that folder again." >&2
    exit 1
fi

# The folder's name is the user's: it may start with "-", hold "%d" (a pattern to ffmpeg's
# picture reader) or a newline (which would break the list's lines). ffmpeg reads the frames in
# film order from a list of links, under the frames' own names, in a folder of its own (one "ln"
# makes them all), and writes through "file:" so that no name is taken for an option or a
# pattern.
case $folder in
    /*) absolute=$folder ;;
    *) absolute=$PWD/$folder ;;
esac
work=$(mktemp -d)
partial=
ffmpeg_pid=
trap 'rm -rf -- "$work"; [ -z "$partial" ] || rm -f -- "$partial"' EXIT
# A signal stops ffmpeg too (it would otherwise go on writing a file nobody will rename), then the
# EXIT trap removes what was made.
stop() {
    if [ -n "$ffmpeg_pid" ]; then
        kill -TERM "$ffmpeg_pid" 2>/dev/null || true
        kill -CONT "$ffmpeg_pid" 2>/dev/null || true
        wait "$ffmpeg_pid" 2>/dev/null || true
    fi
    exit $((128 + $1))
}
trap 'stop 1' HUP
trap 'stop 2' INT
trap 'stop 15' TERM
links=()
for name in "${names[@]}"; do links+=("$absolute/$name"); done
ln -s -- "${links[@]}" "$work/"
{
    echo "ffconcat version 1.0"
    printf "file '%s'\n" "${names[@]}"
} >"$work/frames.ffconcat"

# The video is made beside the file it replaces and renamed over it once complete. Each export
# holds a lock on its own partial file while it runs: one left by an export that was killed is
# free, and removed here.
case $target in
    */*) beside=${target%/*} ;;
    *) beside=. ;;
esac
beside=${beside:-/}
for stale in "$beside"/.film-export.??????; do
    [ -f "$stale" ] || continue
    flock -n -E 0 -- "$stale" rm -f -- "$stale" 2>/dev/null || true
done
partial=$(mktemp -p "$beside" .film-export.XXXXXX)
exec {lock}>>"$partial"
flock -n "$lock"

encode() {
    ffmpeg -hide_banner -loglevel error -nostdin -y -xerror -f concat -safe 0 \
        -i "file:$work/frames.ffconcat" -fps_mode passthrough -r 12 "$@" "file:$partial" &
    ffmpeg_pid=$!
    if ! wait "$ffmpeg_pid"; then
        echo "film-export: ffmpeg could not turn the frames of $folder into $output" >&2
        exit 1
    fi
    ffmpeg_pid=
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
# mktemp made it private; give it the mode of the file it replaces, or the one a new file gets.
if [ -f "$target" ]; then
    chmod --reference="$target" -- "$partial"
else
    chmod "$(printf '%o' $((0666 & ~0$(umask))))" -- "$partial"
fi
mv -f -- "$partial" "$target"
partial=
echo "$output"
