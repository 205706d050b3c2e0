#!/usr/bin/env bash
# Writes PNG pictures of a report window (with subtotal and total rows), the page dialog
# 打印页面, the settings dialog 打印设置, the document print dialog 打印对话框 and the preview,
# and PDFs of a six-page grid report in table and brief style (turned into PNG pictures as well).
#
#   scripts/screenshots-output.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/output)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots/output}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1000x24" "$0" "$@"
fi
cmake --build "$build" --target output_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf
"$build/bin/output_shots" "$out"
for pdf in "$out"/*.pdf; do
    pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}"
done
ls "$out"
