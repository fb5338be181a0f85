#!/bin/sh
# Plays every solution replay headless and prints each outcome; non-zero when
# any level is not won. Usage: tools/levels/check_solutions.sh [build dir]
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build/debug}
bin=$build/src/trapwise
status=0
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for replay in "$here"/assets/Levels/Solutions/*.replay; do
    "$bin" --headless --replay "$replay" --data-dir "$data" 2>/dev/null || status=1
done
exit $status
