#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its control data and
# file list, the desktop entry (desktop-file-validate) and the AppStream
# metadata (appstreamcli, when installed); then installs it on this machine
# with apt-get, runs the installed game as a normal user, headless and from
# its desktop entry under xvfb-run, and removes the package again.
#
# Usage: scripts/package-test.sh [--no-install] [--keep]
#   --no-install  stop after the checks of the package itself
#   --keep        leave the package installed
# Environment: PACKAGE_BUILD_DIR (default build/package).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package

install=1 keep=0
for arg in "$@"; do
    case "$arg" in
        --no-install) install=0 ;;
        --keep) keep=1 ;;
        *) echo "usage: $0 [--no-install] [--keep]" >&2; exit 2 ;;
    esac
done
build="${PACKAGE_BUILD_DIR:-build/package}"
fail() { echo "package-test: FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "build (release) and package"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRAPWISE_BUILD_TESTS=OFF \
    -DTRAPWISE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target trapwise
rm -f "$build"/trapwise_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/trapwise_*.deb)"
app_id="$(sed -n 's/^TRAPWISE_APP_ID:STRING=//p' "$build/CMakeCache.txt")"
echo "$deb"

step "control data"
dpkg-deb -I "$deb"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d \
           libsqlite3-0 libfontconfig1 libcurl fonts-noto-cjk; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

step "file list"
contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for path in ./usr/games/trapwise \
            ./usr/share/games/trapwise/assets/Localization/en.json \
            "./usr/share/applications/$app_id.desktop" \
            "./usr/share/metainfo/$app_id.metainfo.xml" \
            "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
            "./usr/share/icons/hicolor/256x256/apps/$app_id.png" \
            ./usr/share/doc/trapwise/copyright; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

step "desktop entry and AppStream metadata"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop="$unpacked/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=/usr/games/trapwise" "$desktop" || fail "the desktop entry does not start /usr/games/trapwise"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "appstreamcli is not installed; metadata not validated"
fi
[ "$install" = 1 ] || { echo "package-test: package checks passed (not installed)"; exit 0; }

step "install on this machine"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
remove() { [ "$keep" = 1 ] || "${SUDO[@]}" apt-get remove -y -qq trapwise >/dev/null; }
trap 'remove; rm -rf "$unpacked"' EXIT

# A normal user with a home of its own: the game must keep its data there.
user=trapwise-pkgtest
id "$user" >/dev/null 2>&1 || "${SUDO[@]}" useradd --create-home --shell /bin/sh "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
"${SUDO[@]}" rm -rf "$home/.local/share/Trapwise" "$home/shot.png"
# The build remembers its source tree's assets as a last resort; the runs
# cover that folder with an empty one, so only the installed assets can serve.
hide=()
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    hide=(unshare -m --propagation private sh -c 'mount -t tmpfs -o ro tmpfs "$0" && exec "$@"'
          "$PWD/assets")
else
    echo "note: cannot hide $PWD/assets (needs root and unshare); the runs could fall back to it"
fi
as_user() {
    "${SUDO[@]}" "${hide[@]}" runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin:/usr/games "$@"
}

step "headless run as $user"
as_user trapwise --headless --frames 10 || fail "trapwise --headless --frames 10"
"${SUDO[@]}" test -f "$home/.local/share/Trapwise/Trapwise/prefs.sqlite3" ||
    fail "no store in the user's data folder $home/.local/share/Trapwise/Trapwise"

step "window run from the desktop entry under xvfb-run as $user"
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")"
read -r -a command <<<"$exec_line"
as_user xvfb-run -a "${command[@]}" --screenshot "$home/shot.png" --frames 30 ||
    fail "$exec_line --screenshot under xvfb-run"
"${SUDO[@]}" test -s "$home/shot.png" || fail "no screenshot written"
if command -v identify >/dev/null; then
    colours="$("${SUDO[@]}" identify -format '%k' "$home/shot.png")"
    [ "$colours" -gt 1 ] || fail "the screenshot is one flat colour"
    echo "screenshot: $("${SUDO[@]}" identify "$home/shot.png") ($colours colours)"
fi
echo "package-test: all checks passed"
