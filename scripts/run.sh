#!/usr/bin/env bash
# The README's run command. Installs what is missing, builds, and starts the program in the
# current folder. When the current folder holds none of the program's pictures, it writes the
# demo scene into demo-scene/ below it (once) and starts the program there.
#
# With a display the window opens and you click. Without one (a server, CI) it starts the
# program on an X server of its own, clicks "acces fichier" then "vision (2 tours)", waits for
# the 101 frames and turns them into a video and an animated GIF, demo-scene/film.mp4 and
# demo-scene/film.gif (or film.mp4 and film.gif in the folder it ran in); then it writes the same
# scene's film drawn clean, without the window, as an HD video beside them, film-hd.mp4.
set -euo pipefail
here=$(pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/varbodine1"

"$root/scripts/setup.sh"
# The four programs, which is what the README's steps use; scripts/test.sh builds the tests and
# the benchmarks.
"$root/scripts/build.sh" varbodine1 varbodine1-demo varbodine1-scene varbodine1-film
. "$root/scripts/scene-files.sh"

scene=$here
has_pictures=no
for p in "${scene_pictures[@]}"; do [ -f "$here/$p" ] && has_pictures=yes; done
if [ $has_pictures = no ]; then
    scene=$here/demo-scene
    for f in "${scene_files[@]}"; do
        if [ ! -f "$scene/$f" ]; then
            "$root/build/varbodine1-demo" "$scene"
            echo "Demo scene written to $scene"
            break
        fi
    done
fi
cd "$scene"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi

# No display: play the film like a person would, on a display of our own.
echo "No display: running the film on a virtual display in $scene"
. "$root/scripts/xvfb.sh"
start_xvfb
program_pid=
finish() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=
    fi
    stop_xvfb
}
trap finish EXIT

stamp=$(mktemp)
"$program" &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^varbodine1$' | head -n 1) || {
    echo "run.sh: the program's window did not appear" >&2
    exit 1
}
# Clicks the middle of the button of that caption, placed as src/shell/main_buttons.txt says. A
# click waits in the queue while the command before it runs.
click_button() {
    local caption x y w h
    while IFS=, read -r caption x y w h; do
        if [ "$caption" = "$1" ]; then
            xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
            sleep 0.3
            return
        fi
    done < <(grep -v '^#' "$root/src/shell/main_buttons.txt")
    echo "run.sh: no button \"$1\" in src/shell/main_buttons.txt" >&2
    exit 1
}
click_button "acces fichier"
click_button "vision (2 tours)"

# The last frame the film writes.
last_frame=$(frame_file_name $((film_frame_count - 1)))
finished=no
for _ in $(seq 1 600); do
    if [ "$last_frame" -nt "$stamp" ]; then
        finished=yes
        break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
rm -f "$stamp"
if [ $finished = no ]; then
    echo "run.sh: no complete film within 5 minutes: the program failed or ended" >&2
    exit 1
fi
finish
trap - EXIT

video=$("$root/scripts/film-export.sh" "$scene" "$scene/film.mp4")
gif=$("$root/scripts/film-export.sh" "$scene" "$scene/film.gif")
echo "The film's $film_frame_count frames are in $scene"
echo "The film as a video: $video"
echo "The film as an animation: $gif"
# The clean film needs no display; it prints where its video is.
"$root/build/varbodine1-film" "$scene" -o "$scene/film-hd.mp4"
