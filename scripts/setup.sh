#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its benchmarks need (Debian 12).
set -euo pipefail

# fluid: FLTK's CMake package imports the fluid executable and refuses to load without it, yet
# Debian ships it only as a recommendation of libfltk1.3-dev, which --no-install-recommends skips.
# libpng-dev writes the installed icons; the install test validates the desktop entry
# (desktop-file-utils) and renders the man page (groff-base). libx11-xcb-dev lets the window code
# ask the X server several questions in one round trip. The automatic cut-out is OpenCV's GrabCut
# (libopencv-imgproc-dev); its benchmarks lay figures over the photographs python3-skimage ships.
# The video writer encodes through FFmpeg's libraries (libavfilter makes a GIF's palette). strace
# shows a test the scene maker's syncs. The Debian package takes its dependencies from the
# programs through dpkg-shlibdeps (dpkg-dev), which CPack runs only where `file` is; its test
# validates the AppStream metainfo (appstream).
# The export dialog's "Ouvrir le dossier" runs xdg-open (xdg-utils).
packages=(
  build-essential cmake pkg-config
  libfltk1.3-dev fluid libx11-dev libx11-xcb-dev libxext-dev libpng-dev
  libgtest-dev libbenchmark-dev
  libvips-dev ffmpeg libopencv-imgproc-dev
  libavcodec-dev libavformat-dev libavfilter-dev libavutil-dev libswscale-dev
  xvfb xauth xdotool imagemagick openbox x11-utils
  clang libclang-rt-14-dev clang-format
  python3 python3-skimage desktop-file-utils groff-base strace xdg-utils
  dpkg-dev file appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
