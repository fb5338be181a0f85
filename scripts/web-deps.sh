#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# FreeType, HarfBuzz, SQLite, Box2D) with emscripten from Debian's source packages,
# into a cache folder outside the checkout keyed by the package versions, the
# compiler and this script. A later run with the same key reuses the folder.
# Prints the prefix on its last line.
# Usage: scripts/web-deps.sh            (TRAPWISE_WEB_DEPS_CACHE overrides the cache root)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

"$here/install-deps.sh" web >&2

if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
else
    SUDO=(sudo)
fi

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz sqlite3 box2d)

# Source packages come from the same archive the machine installs binaries from.
src_list=/etc/apt/sources.list.d/trapwise-deb-src.sources
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${SUDO[@]}" tee "$src_list" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${SUDO[@]}" tee /etc/apt/sources.list.d/trapwise-deb-src.list >/dev/null
    fi
    "${SUDO[@]}" apt-get update -qq >&2
fi

dscs="$(apt-get source --print-uris "${packages[@]}" 2>/dev/null | grep -o "'[^']*\.dsc'" | sort)"
[ "$(echo "$dscs" | grep -c .)" -eq ${#packages[@]} ] || {
    echo "web-deps: cannot find the source packages ${packages[*]} (is a deb-src entry present?)" >&2
    exit 1
}
key="$( { echo "$dscs"; emcc --version | head -1; sha256sum "$0" | cut -d' ' -f1; } |
    sha256sum | cut -c1-16)"

root="$("$here/cache-root.sh")"
prefix="$root/web-deps-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$root"
work="$(mktemp -d "$root/build-$key.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# Installed in place: the libraries' CMake files record their prefix.
stage="$prefix"
rm -rf "$stage"
mkdir -p "$stage"
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten runs best under Debian's Python.
export EMSDK_PYTHON=/usr/bin/python3
jobs="${TRAPWISE_JOBS:-8}"

echo "web-deps: building into $prefix (about 6 minutes)" >&2
(
    cd "$work"
    chmod 755 "$work"
    apt-get source --download-only "${packages[@]}" >/dev/null 2>&1
    for dsc in *.dsc; do
        dpkg-source --no-check -x "$dsc" >/dev/null
    done
)
srcdir() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() { # name source-dir cmake-args...
    local name="$1" src="$2"
    shift 2
    local log="$work/$name.log"
    if ! {
        emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$stage" \
            -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" "$@" &&
            cmake --build "$work/build-$name" -j"$jobs" &&
            cmake --install "$work/build-$name"
    } >"$log" 2>&1; then
        echo "web-deps: $name failed, the end of its log:" >&2
        tail -30 "$log" >&2
        return 1
    fi
    echo "web-deps: $name done" >&2
}

build_sdl_family() {
    cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
    cmake_lib sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
        -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
    local image=$!
    cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF &
    local mixer=$!
    wait $image && wait $mixer
}

build_font_family() {
    cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
    cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
        -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}

build_sqlite() {
    local src log="$work/sqlite.log"
    src="$(srcdir sqlite3)"
    if ! {
        # The tarball has no amalgamation; the host tools generate it.
        (cd "$src" && ./configure >/dev/null && make -j"$jobs" sqlite3.c) &&
            mkdir -p "$stage/lib" "$stage/include" &&
            emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" \
                -o "$work/sqlite3.o" &&
            emar rcs "$stage/lib/libsqlite3.a" "$work/sqlite3.o" &&
            cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$stage/include/"
    } >"$log" 2>&1; then
        echo "web-deps: sqlite failed, the end of its log:" >&2
        tail -30 "$log" >&2
        return 1
    fi
    echo "web-deps: sqlite done" >&2
}

failed=0
build_sdl_family &
sdl=$!
build_font_family &
fonts=$!
build_sqlite &
sqlite=$!
cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF || failed=1
wait $sqlite || failed=1
wait $fonts || failed=1
wait $sdl || failed=1
[ $failed -eq 0 ] || exit 1

cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF

touch "$prefix/.complete"
echo "$prefix"
