#!/usr/bin/env bash
# Builds everything and runs every test, then checks every shipped level
# (and, in the debug build, the same levels re-saved by Tiled).
# TRAPWISE_PRESET=asan (or tsan) runs them in the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")"
preset="${TRAPWISE_PRESET:-debug}"
scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j"$(nproc)"
levels_data="$(mktemp -d)"
trap 'rm -rf "$levels_data"' EXIT
"build/$preset/src/trapwise" --check-levels --data-dir "$levels_data"
# Every shipped map re-saved by Tiled must still check and win; once is
# enough, the sanitizer builds skip it.
if [ "$preset" = debug ]; then tools/levels/tiled_round_trip.sh "build/$preset"; fi
