#!/usr/bin/env bash
# Builds Oriel (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIEL_TESTS=OFF
cmake --build build --target oriel
exec ./build/oriel "$@"
