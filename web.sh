#!/usr/bin/env bash
# Builds the game for the browser and serves it on http://localhost:8080.
#   ./web.sh                  build, then serve (PORT=... for another port; BIND=0.0.0.0
#                             lets other machines, a phone on the same network, in)
#   ./web.sh --build-only DIR build, then write the page to DIR for any static web server
#   --debug                   (before either) the debug build: F9 on the level list opens
#                             the developers' test panel (build/web-debug)
# The libraries are built once from Debian's source packages into a cache
# outside the checkout (scripts/web-deps.sh); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")"
usage="usage: ./web.sh [--debug] [--build-only DIR]"
out=""
preset=web
while [ $# -gt 0 ]; do
    case "$1" in
        --debug)
            preset=web-debug
            shift
            ;;
        --build-only)
            out="${2:?$usage}"
            shift 2
            ;;
        *)
            echo "$usage" >&2
            exit 2
            ;;
    esac
done

scripts/install-deps.sh web
TRAPWISE_WEB_DEPS="$(scripts/web-deps.sh | tail -1)"
export TRAPWISE_WEB_DEPS
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset "$preset" "${launcher[@]}" >/dev/null
cmake --build --preset "$preset" -j"${TRAPWISE_JOBS:-8}"
page="build/$preset/page"

if [ -n "$out" ]; then
    mkdir -p "$out"
    cp -r "$page"/. "$out"/
    echo "The page is in $out"
    exit 0
fi
port="${PORT:-8080}"
echo "Trapwise is served on http://localhost:$port (Ctrl+C stops it)"
exec /usr/bin/python3 -m http.server "$port" --bind "${BIND:-127.0.0.1}" --directory "$page"
