#!/usr/bin/env bash
# Writes PNG pictures of the customer, supplier and staff windows, the pickers and the staff
# list, and PDFs of one customer, one supplier and one staff record printed through their
# templates (turned into PNG pictures as well).
#
#   scripts/screenshots-partners.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/partners)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots/partners}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
cmake --build "$build" --target jxc-shots-partners >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf
"$build/bin/jxc-shots-partners" "$build/bin" "$out"
for pdf in "$out"/*.pdf; do
    pdftoppm -r 80 -png "$pdf" "${pdf%.pdf}"
done
