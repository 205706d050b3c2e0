#!/usr/bin/env bash
# Writes PNG pictures of the sales and purchase report criteria dialogs, their daily report windows, the
# sales statistics and customer statistics, the purchase daily brief and the lists of both families, and
# PDFs of the daily reports, the customer statistics and a purchase detail list (turned into PNG pictures
# as well).
#
#   scripts/screenshots-reports.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/reports)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots/reports}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi
cmake --build "$build" --target reports_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf
"$build/bin/reports_shots" "$out"
for pdf in "$out"/*.pdf; do
    pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}"
done
ls "$out"
