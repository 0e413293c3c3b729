#!/usr/bin/env bash
# The yardstick for the bitmap decoder: how long ImageMagick's convert takes to decode a 736 x 533
# 24-bit bitmap (40-byte header, as the program reads), the whole process included. Prints the
# median, fastest and slowest wall time of 20 runs and the CPU time per run.
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
/usr/bin/convert -size 736x533 plasma:fractal -type TrueColor "BMP3:$folder/in.bmp"
python3 - "$folder/in.bmp" <<'PY'
import os, statistics, subprocess, sys, time
command = ["/usr/bin/convert", sys.argv[1], "ppm:-"]
walls = []
before = os.times()
for _ in range(20):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    walls.append(time.perf_counter() - start)
after = os.times()
cpu = (after.children_user - before.children_user + after.children_system - before.children_system)
print("convert in.bmp ppm:- : median %.0f ms, fastest %.0f ms, slowest %.0f ms (wall); %.0f ms CPU"
      % (statistics.median(walls) * 1e3, min(walls) * 1e3, max(walls) * 1e3, cpu / 20 * 1e3))
PY
