#!/usr/bin/env bash
# Renames private and protected data members to the style that .clang-tidy
# sets (count_), everywhere the debug build compiles: src/, tests/ and the
# benchmarks. Names that the game's design documents give (_levelIndex, ...)
# are in .clang-tidy's ignored pattern and stay. Rewrites the working tree;
# build and run ./test.sh afterwards, then commit the result.
#   scripts/rename-members.sh [BUILD_DIR]      # default build/debug
# Set JOBS to change the parallel clang-tidy runs (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
jobs="${JOBS:-8}"
for tool in run-clang-tidy clang-tidy clang-apply-replacements; do
    command -v "$tool" >/dev/null || {
        echo "rename-members: $tool is missing (apt-get install clang-tidy)" >&2
        exit 2
    }
done
if [ ! -f "$build/compile_commands.json" ]; then
    cmake --preset debug -DTRAPWISE_BUILD_BENCH=ON >/dev/null
fi
# Generated headers (BuildSettings.h) must exist before clang-tidy parses.
cmake --build "$build" -j"$jobs" --target game >/dev/null

before="$(git diff --name-only | sort)"
# run-clang-tidy gathers each file's fixes and applies them once at the end,
# so a member declared in a header and used in many files is renamed once.
run-clang-tidy -p "$build" -quiet -fix -j "$jobs" \
    -checks='-*,readability-identifier-naming' \
    "$PWD/(src|tests|bench|fuzz|tools)/" >"$build/rename-members.log" 2>&1 || {
    tail -20 "$build/rename-members.log"
    echo "rename-members: clang-tidy failed (whole log: $build/rename-members.log)" >&2
    exit 1
}
after="$(git diff --name-only | sort)"
changed="$(comm -13 <(echo "$before") <(echo "$after"))"
names="$(sed 's/\x1b\[[0-9;]*m//g' "$build/rename-members.log" |
    grep -oE "invalid case style for (private|protected) member '[^']+'" | sed -E "s/.*'(.*)'/\1/" | sort -u)"
echo "rename-members: $(echo "$names" | grep -c . || true) names renamed in" \
    "$(echo "$changed" | grep -c . || true) files: $(echo $names)"
