#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (clang, ASan + UBSan) and runs each
# for a bounded time on its seed corpus. Exits non-zero when any of them
# crashes, leaks, hangs or fails its own check; the input that did it is
# kept under <build>/fuzz/artifacts/<fuzzer>/ and named in the output.
#
# Usage: scripts/fuzz.sh [SECONDS] [FUZZER...]
#   SECONDS  per fuzzer, default 30
#   FUZZER   names such as fuzz_prefab; default every harness in fuzz/
# Environment: FUZZ_BUILD_DIR (default build/fuzz), FUZZ_VERBOSE=1 keeps the
# game's log lines.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "fuzz.sh: SECONDS must be a whole number of seconds, got '$seconds'" >&2
    exit 2
fi
build="${FUZZ_BUILD_DIR:-build/fuzz}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for src in fuzz/fuzz_*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi

scripts/install-deps.sh fuzz
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAPWISE_FUZZ=ON \
    -DTRAPWISE_BUILD_TESTS=OFF -DTRAPWISE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
scratch="$(mktemp -d -p "$scratch_parent" trapwise-fuzz.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
export FUZZ_SCRATCH="$scratch"

failed=()
for name in "${names[@]}"; do
    bin="$build/fuzz/$name"
    seeds="fuzz/corpus/$name"
    artifacts="$build/fuzz/artifacts/$name"
    work="$scratch/corpus-$name"
    mkdir -p "$artifacts" "$work" "$seeds"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$artifacts/")
    [ -f "fuzz/$name.dict" ] && args+=(-dict="fuzz/$name.dict")
    if [ -f "fuzz/$name.options" ]; then
        read -r -a extra < "fuzz/$name.options"
        args+=("${extra[@]}")
    fi
    echo "== $name: ${seconds}s, seeds $(find "$seeds" -type f | wc -l)"
    # New finds go to the scratch corpus; the committed seeds stay as they are.
    if "$bin" "${args[@]}" "$work" "$seeds" >"$scratch/$name.log" 2>&1; then
        grep -E "^stat::number_of_executed_units|^Done" "$scratch/$name.log" | tail -1 || true
    else
        failed+=("$name")
        grep -E "ERROR|SUMMARY|Test unit written|fuzz_[a-z_]+:" "$scratch/$name.log" | head -20 || true
        cp "$scratch/$name.log" "$artifacts/last-run.log"
        echo "   full output: $artifacts/last-run.log"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz.sh: ${#names[@]} fuzzers ran ${seconds}s each without a fault"
