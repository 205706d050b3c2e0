#!/usr/bin/env bash
# Pictures of the purchase documents for review: the receipt and return windows and both
# documents printed (PDF and PNG pages).
#
#   tests/purchase/shots/shots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/purchase)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
out=${2:-$build/screenshots/purchase}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
cmake --build "$build" --target purchase_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf
"$build/bin/purchase_shots" "$out"
for doc in purchase-receipt purchase-return; do
    pdftoppm -r 110 -png "$out/$doc.pdf" "$out/$doc"
done
ls "$out"/*.png
