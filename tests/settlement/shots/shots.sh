#!/usr/bin/env bash
# Pictures of the receipt and payment windows for review.
#
#   tests/settlement/shots/shots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/settlement)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
out=${2:-$build/screenshots/settlement}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
cmake --build "$build" --target settlement_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png
"$build/bin/settlement_shots" "$out" 4 | while read -r line; do
    if [ "$line" = holding ]; then
        sleep 1
        import -window root "$out/screen.png"
    fi
done
ls "$out"/*.png
