#!/usr/bin/env bash
# Pictures of the sales documents for review: the program's pictures of the windows and the
# printed bill (PDF and PNG pages), and a picture of the whole Xvfb screen.
#
#   tests/sales/shots/shots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/sales)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
out=${2:-$build/screenshots/sales}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
cmake --build "$build" --target sales_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf
"$build/bin/sales_shots" "$out" 6 | while read -r line; do
    echo "$line"
    if [ "$line" = holding ]; then
        sleep 1
        import -window root "$out/screen.png"
        echo "$out/screen.png"
    fi
done
pdftoppm -r 110 -png "$out/sales-bill.pdf" "$out/sales-bill"
ls "$out"/sales-bill*.png
