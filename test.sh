#!/usr/bin/env bash
# Builds everything and runs every test. TRAPWISE_PRESET=asan runs them in
# the AddressSanitizer + UndefinedBehaviorSanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")"
preset="${TRAPWISE_PRESET:-debug}"
scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "build/$preset" --output-on-failure -j"$(nproc)"
