#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those missing.
# Usage: scripts/install-deps.sh [run|test|fuzz|package]
set -euo pipefail

need=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libbox2d-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev libfontconfig-dev libcurl4-openssl-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      fonts-noto-cjk fonts-dejavu-core)
case "${1:-run}" in
    test) need+=(xvfb xauth tiled) ;;
    fuzz) need+=(clang libclang-rt-14-dev) ;;
    package) need+=(xvfb xauth x11-utils desktop-file-utils appstream dpkg-dev lintian) ;;
    web) need+=(emscripten node-acorn dpkg-dev tcl python3-fonttools chromium) ;;
esac

missing=()
for pkg in "${need[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
