#!/usr/bin/env bash
# Sets up, builds and runs the player. The program alone needs no test library: this build
# has the tests off, in a folder of its own, so that it and tools/test.sh never rebuild each
# other's tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target sulvane
exec ./build/sulvane
