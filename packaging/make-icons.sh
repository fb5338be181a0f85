#!/usr/bin/env bash
# Renders the scalable icon to the PNG sizes that are installed beside it.
# Run after changing icons/scalable/trapwise.svg; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 48 64 128 256; do
    mkdir -p "${size}x${size}"
    convert -background none -density 384 scalable/trapwise.svg -resize "${size}x${size}" \
        -strip "PNG32:${size}x${size}/trapwise.png"
done
