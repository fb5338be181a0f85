#!/usr/bin/env bash
# Builds the release benchmarks, runs every one that measures a budget of the
# design (section 6) and prints one table: budget, measured, limit, holds.
#   bench/run.sh                 # build/release, the release preset
#   TRAPWISE_BENCH_BUILD_DIR=build/mine bench/run.sh
# The window rows (frame presented, launch, memory) run under xvfb-run with a
# 24-bit screen that holds a 1440x2560 window, unless a display is given
# (the rows say so when neither is there).
# Not part of CI: timings depend on the machine and its load.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TRAPWISE_BENCH_BUILD_DIR:-$ROOT/build/release}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
OUT="$BUILD/bench-results"
TARGETS=(trapwise bench_physics bench_level_step bench_level_frame bench_level_load
         bench_level_memory bench_launch bench_window_frame bench_window_memory bare_sdl_window
         bench_big_map)

if [ "$BUILD" = "$ROOT/build/release" ]; then
    (cd "$ROOT" && cmake --preset release -DTRAPWISE_BUILD_BENCH=ON >/dev/null)
else
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTRAPWISE_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]}" >"$BUILD/bench-build.log" 2>&1 || {
    tail -30 "$BUILD/bench-build.log"
    echo "bench/run.sh: the build failed (whole log: $BUILD/bench-build.log)" >&2
    exit 1
}

mkdir -p "$OUT"
rm -f "$OUT"/*.json
DISPLAY_RUN=()  # how a benchmark that needs a display is started
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    DISPLAY_RUN=(xvfb-run -a -s "-screen 0 1600x2700x24")
fi
run() {  # name, extra arguments...
    local name="$1"
    shift
    echo "running $name" >&2
    "$BUILD/bench/$name" --benchmark_out="$OUT/$name.json" --benchmark_out_format=json "$@" \
        >"$OUT/$name.txt" 2>&1 || echo "bench/run.sh: $name failed (see $OUT/$name.txt)" >&2
}
run_window() {  # as run, with a display
    local name="$1"
    shift
    if [ -z "${DISPLAY:-}" ] && [ ${#DISPLAY_RUN[@]} -eq 0 ]; then
        echo "bench/run.sh: no display and no xvfb-run; $name not run" >&2
        return
    fi
    echo "running $name (with a display)" >&2
    "${DISPLAY_RUN[@]}" "$BUILD/bench/$name" --benchmark_out="$OUT/$name.json" \
        --benchmark_out_format=json "$@" >"$OUT/$name.txt" 2>&1 ||
        echo "bench/run.sh: $name failed (see $OUT/$name.txt)" >&2
}
# Repeated where one run is short and the load may vary; the table takes medians.
run bench_level_step --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
run bench_physics --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
run bench_level_frame --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
run bench_level_load
run bench_level_memory
run_window bench_window_frame --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
run_window bench_launch
run_window bench_window_memory
# Each size is one build of a map read for the first time; the best of 3.
run bench_big_map --benchmark_repetitions=3

python3 - "$OUT" <<'EOF'
import json, os, sys

out = sys.argv[1]

def load(name):
    try:
        with open(os.path.join(out, name + ".json")) as f:
            return [b for b in json.load(f)["benchmarks"]]
    except (OSError, ValueError, KeyError):
        return []

def median(rows, prefix):
    for b in rows:
        if b["name"].startswith(prefix) and b.get("aggregate_name") == "median":
            return b
    return None

def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale

rows = []
def row(budget, value, shown, limit, limit_value):
    if value is None:
        holds = "n/a"
    elif limit_value is None:
        holds = "-"
    else:
        holds = "yes" if value < limit_value else "NO"
    rows.append((budget, shown if value is not None else "not measured", limit, holds))

def named(rows, name):
    return next((b for b in rows if b["name"].startswith(name)
                 and b.get("aggregate_name", "median") == "median"
                 and not b.get("error_occurred")), None)

steps = [b for b in load("bench_level_step") if b.get("aggregate_name") == "median"]
for b in steps:
    parts = b["name"].split("/")
    copies = next((p.split(":")[1] for p in parts if p.startswith("copies:")), "1")
    what = f"{parts[1]}" + (f" x {copies} side by side" if copies != "1" else "")
    row(f"physics step overhead, {what} ({b['bodies']:.0f} bodies, {b['shapes']:.0f} shapes, "
        f"{b['awake']:.0f} awake, {b['contacts']:.0f} touching)", b["overhead"],
        f"{b['overhead'] * 100:.0f} % ({b['ours_us']:.2f} vs {b['box2d_us']:.2f} us)",
        "< 25 %", 0.25)
if not steps:
    row("physics step overhead, heaviest level", None, "", "< 25 %", 0.25)
b = median(load("bench_physics"), "BM_PhysicsStepOverhead")
row("physics step overhead, 150 boxes", b and b["overhead"],
    b and f"{b['overhead'] * 100:.0f} % ({b['ours_us']:.1f} vs {b['box2d_us']:.1f} us)",
    "< 25 %", 0.25)

window = load("bench_window_frame")
for renderer, limits in (("software", {540: 4.0, 1080: 4.0, 1440: 8.0}), ("opengl", {})):
    for w, h in ((540, 960), (1080, 1920), (1440, 2560)):
        b = next((x for x in window if x.get("aggregate_name") == "median"
                  and x["name"].startswith(f"WindowFrame/{renderer}/")
                  and f"/w:{w}/h:{h}" in x["name"]), None)
        limit = limits.get(w)
        level = b["name"].split("/")[2] if b else "heaviest level"
        row(f"frame in the window {w}x{h}, {level} + game screen, {renderer}, presented (xvfb)",
            b and ms(b), b and f"{ms(b):.1f} ms (present alone {b['present_ms']:.1f} ms)",
            f"< {limit:.0f} ms" if limit else "-", limit)

frames = load("bench_level_frame")
for w, h, limit in ((540, 960, 4.0), (1080, 1920, 8.0)):
    whole = next((b for b in frames if b.get("aggregate_name") == "median"
                  and f"/w:{w}/h:{h}/ui:1/" in b["name"]), None)
    alone = next((b for b in frames if b.get("aggregate_name") == "median"
                  and f"/w:{w}/h:{h}/ui:0/" in b["name"]), None)
    level = whole["name"].split("/")[1] if whole else "heaviest level"
    note = f" (level alone {ms(alone):.1f} ms)" if alone else ""
    row(f"breakdown: frame {w}x{h} off-screen (no present), {level} + game screen, software",
        whole and ms(whole), whole and f"{ms(whole):.1f} ms{note}", f"< {limit:.0f} ms", limit)

launches = load("bench_launch")
for renderer in ("software", "opengl"):
    bare = named(launches, f"Launch/{renderer}/bare")
    for data, limit in (("warm", 150.0), ("cold", 200.0)):
        b = named(launches, f"Launch/{renderer}/game/{data}")
        limit = limit if renderer == "software" else None
        anchor = ""
        if b and b.get("bare_ms", -1) >= 0:
            anchor = (f"; bare SDL right after each {b['bare_ms']:.0f} ms, "
                      f"the game {b['over_bare_ms']:.0f} ms more")
        elif bare:
            anchor = f"; bare SDL {ms(bare):.0f} ms"
        row(f"whole process to the first presented frame, {renderer}, {data} data folder "
            "(median of 11, xvfb)", b and ms(b), b and f"{ms(b):.0f} ms{anchor}",
            f"< {limit:.0f} ms" if limit else "-", limit)

for renderer in ("software", "opengl"):
    for w, h in ((540, 960), (1080, 1920), (1440, 2560)):
        b = named(load("bench_window_memory"), f"WindowMemory/{renderer}/w:{w}/h:{h}")
        if renderer == "software":
            limit, value, text = (100.0 if w == 1080 else None), b and b["peak_MB"], "< 100 MB"
        else:
            limit, value, text = (60.0 if w == 1080 else None), b and b["over_bare_MB"], "bare + 60 MB"
        row(f"peak memory, 600 frames in the window {w}x{h} from launch, {renderer}",
            value, b and (f"{b['peak_MB']:.0f} MB (after 30 frames {b['at30_MB']:.0f} MB; "
                          f"bare SDL {b['bare_MB']:.0f} MB)"),
            text if limit else "-", limit)

mem = [b for b in load("bench_level_memory") if "peak_MB" in b and not b.get("error_occurred")]
b = mem[0] if mem else None
row(f"peak memory, headless play-through of every level" +
    (f" ({b['levels']:.0f} levels, one process)" if b else ""), b and b["peak_MB"],
    b and f"{b['peak_MB']:.0f} MB", "< 100 MB", 100.0)

loads = [b for b in load("bench_level_load") if not b.get("error_occurred")]
worst = max(loads, key=ms) if loads else None
row("level instantiated from its map (slowest of " +
    (f"{len(loads)} maps: {worst['name'].split('/')[1]})" if worst else "the maps)"),
    worst and ms(worst), worst and f"{ms(worst):.2f} ms", "< 5 ms", 5.0)

print(f"\nmachine: {os.cpu_count()} cores, load average "
      f"{' '.join(f'{x:.1f}' for x in os.getloadavg())} (timings vary with it)\n")
head = ("budget", "measured", "limit", "holds")
widths = [max(len(r[i]) for r in rows + [head]) for i in range(4)]
line = lambda r: "| " + " | ".join(c.ljust(widths[i]) for i, c in enumerate(r)) + " |"
print(line(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))

# Big maps: no budget, the scaling is what counts (an object should cost the
# same at every size).
big = {}
for b in load("bench_big_map"):
    if b.get("run_type") != "iteration" or b.get("error_occurred"):
        continue
    what, count = b["name"].split("/")[:2]
    key = (what, int(count))
    big[key] = min(big.get(key, float("inf")), ms(b))
counts = sorted({c for _, c in big})
if counts:
    print("\n| big map (bench_big_map) | load | unload | load per object |")
    print("|---|---|---|---|")
    for c in counts:
        load_ms, unload_ms = big.get(("BigMapLoad", c)), big.get(("BigMapUnload", c))
        shown = lambda v: "not measured" if v is None else f"{v:.1f} ms"
        per = "" if load_ms is None else f"{load_ms * 1000 / c:.1f} us"
        print(f"| {c:,} objects | {shown(load_ms)} | {shown(unload_ms)} | {per} |")
print(f"\nraw results: {out}")
EOF
