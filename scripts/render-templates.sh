#!/usr/bin/env bash
# Renders every print template in report/ filled with sample records, first to PDF and then to
# PNG pictures (one per page) for looking at the forms.
#
#   scripts/render-templates.sh [OUT_DIR]      (default: build/template-renders)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="${1:-$build/template-renders}"

cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target jxc-render-templates
mkdir -p "$out"
rm -f "$out"/*.pdf "$out"/*.png
QT_QPA_PLATFORM=offscreen "$build/bin/jxc-render-templates" "$root/report" "$out"
for pdf in "$out"/*.pdf; do
    pdftoppm -r 110 -png "$pdf" "${pdf%.pdf}"
done
ls "$out"/*.png
