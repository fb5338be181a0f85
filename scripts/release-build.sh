#!/usr/bin/env bash
# Configures and builds the release preset the README documents, with the
# compiler and linker flags of a Debian package (dpkg-buildflags: fortify,
# stack protector, relro, bindnow; source paths mapped to "."), so that two
# trees in two folders build the same binary.
#
# Usage: scripts/release-build.sh BUILD_DIR [TARGET...]   (default target: trapwise)
# Run from the source tree's top folder.
set -euo pipefail
build="$1"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(trapwise)

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS but not CPPFLAGS.
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $CPPFLAGS"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# The build date in the metadata comes from the last commit when there is one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
    export SOURCE_DATE_EPOCH
fi
cmake --preset release -B "$build" -DTRAPWISE_BUILD_TESTS=OFF -DTRAPWISE_BUILD_BENCH=OFF >/dev/null
for target in "${targets[@]}"; do
    cmake --build "$build" -j"${BUILD_JOBS:-8}" --target "$target"
done
