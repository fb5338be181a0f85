#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game,
# for example: ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake --preset release -DTRAPWISE_BUILD_TESTS=OFF -DTRAPWISE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target trapwise
exec build/release/src/trapwise "$@"
