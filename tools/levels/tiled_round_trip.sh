#!/bin/sh
# Re-saves every shipped map with Tiled's command line (as a designer's save
# would write it) into a copy of the assets, then checks those copies and
# plays every solution on them: a map that only a script could write fails.
# Usage: tools/levels/tiled_round_trip.sh [build dir]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build/debug}
command -v tiled >/dev/null || { echo "tiled_round_trip: tiled is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The whole folder: file properties are relative to the map, so a map is
# exported in place, beside the files it names. Absolute paths, too: given a
# relative one, Tiled 1.8 writes file properties relative to where it runs.
cp -R "$here/assets" "$work/assets"
count=0
for map in "$work"/assets/Levels/Maps/*.tmj "$work"/assets/Levels/Example/*.tmj; do
    tiled --export-map json "$map" "${map%.tmj}.resaved.tmj" 2>"$work/tiled.log" || {
        cat "$work/tiled.log" >&2
        echo "tiled_round_trip: Tiled could not re-save ${map#"$work"/}" >&2
        exit 1
    }
    mv "${map%.tmj}.resaved.tmj" "$map"
    count=$((count + 1))
done
echo "tiled_round_trip: $count maps re-saved by $(tiled --version 2>/dev/null)"
"$build/src/trapwise" --check-levels --assets "$work/assets" --data-dir "$work/data"
