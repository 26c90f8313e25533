#!/usr/bin/env bash
# Sets up, builds and runs the player.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target sulvane
exec ./build/sulvane
