#!/usr/bin/env bash
# Builds the Debian package of Oriel from an optimised build: build-release/oriel_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# dpkg-shlibdeps works out the package's library dependencies; file and gzip it needs too.
for p in dpkg-dev file; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
        || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null
done
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DORIEL_TESTS=OFF
cmake --build build-release
(cd build-release && cpack -G DEB)
ls build-release/oriel_*.deb
