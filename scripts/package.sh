#!/usr/bin/env bash
# Makes the Debian package: installs what is missing, builds the four programs (Release, without
# the tests and benchmarks) into build-package/ and runs CPack there. Prints the package's path:
# build-package/varbodine1_<version>_<arch>.deb, for `apt install ./…` (scripts/try-package.sh
# tries it on a new Debian 12 root).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVB_WERROR=ON \
    -DVB_BUILD_TESTS=OFF -DVB_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/varbodine1_*.deb
(cd build-package && cpack -G DEB >/dev/null)
realpath build-package/varbodine1_*.deb
