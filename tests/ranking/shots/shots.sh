#!/usr/bin/env bash
# Pictures of the stock ledger and ranking windows for review.
#
#   tests/period/shots/shots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/ranking)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
out=${2:-$build/screenshots/ranking}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
cmake --build "$build" --target ranking_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf "$out"/*.xlsx
"$build/bin/ranking_shots" "$out"
ls "$out"
