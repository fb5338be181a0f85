#!/usr/bin/env bash
# The browser test: builds the page (./web.sh --build-only), takes the desktop
# build's level list at the same size under Xvfb, and drives the page in
# Debian's headless Chromium over the DevTools protocol (puppeteer-core, kept
# in a cache outside the checkout; it never downloads a browser).
# Usage: tests/web/run.sh [DESKTOP_BUILD_DIR]   (default build/debug)
# Writes build/web-test/results.json: first frame, level 30's frame, download size.
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop="${1:-build/debug}"
scripts/install-deps.sh test
./web.sh --build-only build/web-test/page >/dev/null
# The debug build, for the developers' test panel.
./web.sh --debug --build-only build/web-test/page-debug >/dev/null

puppeteer_version=25.16.0
cache="$(scripts/cache-root.sh)"
modules="$cache/node-puppeteer-core-$puppeteer_version"
if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
    mkdir -p "$modules"
    # puppeteer-core brings no browser: the test uses Debian's chromium.
    (cd "$modules" && npm install --no-audit --no-fund --silent "puppeteer-core@$puppeteer_version")
fi

out=build/web-test
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cmake --build "$desktop" -j8 --target trapwise >/dev/null
# The desktop's level list at the page's size, after the splash (5 s at 60 frames a second).
if ! SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$desktop/src/trapwise" --size 540x960 --screenshot "$out/desktop-level-list.png" --frames 300 \
    --data-dir "$data" >"$out/desktop.log" 2>&1; then
    echo "browser test: the desktop build's screenshot failed:" >&2
    tail -20 "$out/desktop.log" >&2
    exit 1
fi
TRAPWISE_NODE_MODULES="$modules/node_modules" \
    node tests/web/browser-test.mjs "$out/page" "$out/desktop-level-list.png" "$out/results.json" \
    "$out/page-debug"
