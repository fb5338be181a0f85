#!/usr/bin/env bash
# The browser page's start in a just-started headless Chromium, and in a second
# page of it: medians of the page's start marks over RUNS browsers.
#   bench/web-start.sh [RUNS] [PAGE_DIR...]   (default 16 runs of build/web-test/page,
#                                             as tests/web/run.sh leaves it)
# Several folders take turns (an older page beside a newer one). Not part of
# CI: timings depend on the machine and its load.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-16}"
shift || true
[ $# -gt 0 ] || set -- build/web-test/page
# The puppeteer-core that tests/web/run.sh installs.
modules="$(scripts/cache-root.sh)/node-puppeteer-core-25.16.0/node_modules"
if [ ! -d "$modules/puppeteer-core" ]; then
    echo "bench/web-start.sh: no puppeteer-core in $modules; tests/web/run.sh installs it" >&2
    exit 1
fi
TRAPWISE_NODE_MODULES="$modules" node bench/web-start.mjs "$runs" "$@"
