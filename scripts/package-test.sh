#!/usr/bin/env bash
# Builds the Debian package with CPack from the release preset (with Debian's
# hardening flags, scripts/release-build.sh) and checks it: its control data
# and file list, that the binary names no build folder, lintian, the desktop
# entry (desktop-file-validate) and the AppStream metadata (appstreamcli,
# when installed); then installs it on this machine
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

step "build (release preset, dpkg-buildflags) and package"
scripts/release-build.sh "$build" trapwise manpage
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
            ./usr/share/doc/trapwise/copyright \
            ./usr/share/doc/trapwise/changelog.Debian.gz \
            ./usr/share/man/man6/trapwise.6.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

step "no build machine in the binary"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if strings "$unpacked/usr/games/trapwise" | grep -F -e "$PWD" -e "$(realpath "$build")"; then
    fail "the packaged binary names the folder it was built in"
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n '1s/^trapwise (\(.*\)).*/\1/p' packaging/changelog)" ] ||
    fail "the package's version is not the changelog's newest entry"
zcat "$unpacked/usr/share/man/man6/trapwise.6.gz" | grep -qF -- '\-\-version' || fail "the man page lacks --version"

step "lintian"
lintian_out="$(lintian --fail-on error,warning --display-info "$deb" 2>&1)" || {
    echo "$lintian_out"
    fail "lintian"
}
echo "${lintian_out:-lintian: no tags}"

step "desktop entry and AppStream metadata"
desktop="$unpacked/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx "Exec=/usr/games/trapwise" "$desktop" || fail "the desktop entry does not start /usr/games/trapwise"
grep -qx "StartupWMClass=$app_id" "$desktop" || fail "the desktop entry's StartupWMClass is not $app_id"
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
"${SUDO[@]}" rm -rf "$home/.local/share/Trapwise" "$home/.local/share/trapwise" "$home/.cache/trapwise" \
    "$home/shot.png"
# A save of an older version, where it used to live: the first start moves it.
"${SUDO[@]}" runuser -u "$user" -- sh -c 'mkdir -p "$1" && echo "an older run" >"$1/trapwise.log"' \
    sh "$home/.local/share/Trapwise/Trapwise"
as_user() {
    "${SUDO[@]}" runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin:/usr/games "$@"
}

step "headless run as $user"
as_user trapwise --headless --frames 10 || fail "trapwise --headless --frames 10"
"${SUDO[@]}" test -f "$home/.local/share/trapwise/prefs.sqlite3" ||
    fail "no store in the user's data folder $home/.local/share/trapwise"
"${SUDO[@]}" grep -q "an older run" "$home/.local/share/trapwise/trapwise.log" ||
    fail "the older data folder was not moved to $home/.local/share/trapwise"
"${SUDO[@]}" test ! -e "$home/.local/share/Trapwise" || fail "the older data folder is still there"
as_user trapwise --version | grep -qx "trapwise $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')" ||
    fail "trapwise --version"
if no_assets="$(as_user trapwise --assets /nonexistent --headless --frames 1 2>&1)"; then
    fail "a run without assets exits 0"
fi
tail -n 1 <<<"$no_assets" | grep -q "^trapwise: cannot start" || fail "a run without assets does not say so last"

step "window run from the desktop entry under xvfb-run as $user"
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")"
read -r -a command <<<"$exec_line"
as_user xvfb-run -a "${command[@]}" --screenshot "$home/shot.png" --frames 30 ||
    fail "$exec_line --screenshot under xvfb-run"
"${SUDO[@]}" test -s "$home/shot.png" || fail "no screenshot written"
"${SUDO[@]}" test -d "$home/.cache/trapwise/raster-cache" || fail "no raster cache in $home/.cache/trapwise"
if command -v identify >/dev/null; then
    colours="$("${SUDO[@]}" identify -format '%k' "$home/shot.png")"
    [ "$colours" -gt 1 ] || fail "the screenshot is one flat colour"
    echo "screenshot: $("${SUDO[@]}" identify "$home/shot.png") ($colours colours)"
fi
step "the window's class is the desktop entry's StartupWMClass"
# Poll (up to 10 s) for the window while the game runs its frames.
wm_class="$(as_user xvfb-run -a sh -c '
    trapwise --frames 600 --screenshot "$1" >/dev/null 2>&1 & pid=$!
    for i in $(seq 100); do xprop -name Trapwise WM_CLASS 2>/dev/null && break; sleep 0.1; done
    kill $pid 2>/dev/null; wait $pid' sh "$home/class.png" || true)"
echo "$wm_class"
grep -qF "\"$app_id\"" <<<"$wm_class" || fail "the window's WM_CLASS is not $app_id"
echo "package-test: all checks passed"
