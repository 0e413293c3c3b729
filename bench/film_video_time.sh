#!/usr/bin/env bash
# The clean film as a video, whole program, side by side with ffmpeg encoding as many synthetic
# frames of the same size with the same settings (x264 veryfast, CRF 20, yuv420p): wall time, CPU
# time and peak memory (/usr/bin/time -v) of each, the median of RUNS rounds (3). The commands
# take turns within each round, so that a load that comes and goes weighs on all of them alike.
# Run from the project's folder after scripts/build.sh. Without build/varbodine1-film it times the
# video writer alone on a test pattern (build/bench/video_bench) instead of the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

commands=()
for size in 1920x1080 1280x720; do
    if [ -x "$root/build/varbodine1-film" ]; then
        [ -d "$work/scene" ] || "$root/build/varbodine1-demo" "$work/scene" >/dev/null
        commands+=("varbodine1-film $size|$root/build/varbodine1-film $work/scene -o $work/film.mp4 --size $size")
    else
        w=${size%x*}
        h=${size#*x}
        commands+=("video writer alone, test pattern $size|$root/build/bench/video_bench --benchmark_filter=BM_WriteVideo/$w/$h/0/")
    fi
    commands+=("ffmpeg testsrc2 $size|ffmpeg -v error -f lavfi -i testsrc2=size=$size:rate=30 -frames:v 240 -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -f null -")
done

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$runs" "${commands[@]}" <<'PY'
import re, shlex, statistics, subprocess, sys
runs, entries = int(sys.argv[1]), [e.split("|", 1) for e in sys.argv[2:]]
results = {name: ([], [], []) for name, _ in entries}
for _ in range(runs):
    for name, command in entries:
        r = subprocess.run(["/usr/bin/time", "-v", *shlex.split(command)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
        field = lambda label: re.search(re.escape(label) + r": (.*)", r.stderr).group(1)
        parts = [float(p) for p in field("Elapsed (wall clock) time (h:mm:ss or m:ss)").split(":")]
        walls, cpus, peaks = results[name]
        walls.append(sum(p * 60 ** i for i, p in enumerate(reversed(parts))))
        cpus.append(float(field("User time (seconds)")) + float(field("System time (seconds)")))
        peaks.append(int(field("Maximum resident set size (kbytes)")) / 1024)
for name, (walls, cpus, peaks) in results.items():
    print("%-45s wall %.2f s (%.2f to %.2f), CPU %.2f s, peak %.0f MB"
          % (name, statistics.median(walls), min(walls), max(walls), statistics.median(cpus),
             max(peaks)))
PY
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
