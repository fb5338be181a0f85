#!/usr/bin/env bash
# Builds the release binary from two copies of this tree in two differently
# named folders and checks that the binaries are identical and that neither
# names the folder it was built in.
#
# Usage: scripts/reproducible-build.sh [BUILD_DIR]   (BUILD_JOBS=8 by default)
#   BUILD_DIR: a build of this tree by scripts/release-build.sh (as
#   package-test.sh leaves in build/package) stands for the first copy.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package

work="$(mktemp -d /tmp/trapwise-repro.XXXXXX)"
fail() { echo "reproducible-build: FAIL: $*; the builds stay in $work" >&2; exit 1; }

SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH
# The build folder's name is part of the debug information; both use the same.
build_dir=build/release
built=()
copies=("$work/one/trapwise" "$work/second-tree/src")
if [ $# -ge 1 ]; then
    build_dir="$(realpath --relative-to="$PWD" "$1")"
    built+=("$(realpath "$1")/src/trapwise")
    copies=("$work/second-tree/src")
    if strings "${built[0]}" | grep -F "$PWD"; then fail "${built[0]} names its build folder $PWD"; fi
fi
for dir in "${copies[@]}"; do
    mkdir -p "$dir"
    # The tracked files and the new ones, as they are now.
    git ls-files -z --cached --others --exclude-standard |
        tar -cf - --null --ignore-failed-read -T - 2>/dev/null | tar -xf - -C "$dir"
    echo "== build in $dir"
    (cd "$dir" && scripts/release-build.sh "$build_dir" trapwise >/dev/null 2>&1)
    binary="$dir/$build_dir/src/trapwise"
    [ -x "$binary" ] || fail "no binary in $dir"
    if strings "$binary" | grep -F "$dir"; then fail "$binary names its build folder $dir"; fi
    built+=("$binary")
done
sha256sum "${built[@]}"
cmp "${built[0]}" "${built[1]}" || fail "the two builds differ"
rm -rf "$work"
echo "reproducible-build: identical binaries from two folders, neither names its folder"
