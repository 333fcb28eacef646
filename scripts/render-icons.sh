#!/usr/bin/env bash
# Renders the hicolor PNG icons from resources/icons/prismet.svg. The PNGs are
# checked in, so building needs no SVG renderer; run this after changing the
# SVG (rsvg-convert is in librsvg2-bin: scripts/install-deps.sh librsvg2-bin).
# Usage: scripts/render-icons.sh
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" prismet.svg -o "hicolor/${size}x${size}/prismet.png"
done
