#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole program (end-to-end under a private Xvfb),
# then the unit tests (player core, key and pointer translation, decoding) and the asset checks
# again under AddressSanitizer and UBSan. Its build folders are its own: tools/run.sh builds
# the program alone in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --test
jobs=$(nproc)

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

# Only what runs under the sanitizers is built there.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DSULVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs" --target sulvane_unit_tests runtime_unit_tests runtime_event_tests sulvane_asset_tests \
  sulvane-jpegwrite sulvane-iconwrite
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|assets'
