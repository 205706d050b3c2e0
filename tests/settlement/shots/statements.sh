#!/usr/bin/env bash
# Pictures and PDFs of the account statements for review: both criteria dialogs, the summary and
# detail windows of both sides, their printed PDFs (also as PNG pages) and the screen with the
# customer detail and the customer criteria dialog.
#
#   tests/settlement/shots/statements.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/statements)
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
out=${2:-$build/screenshots/statements}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
cmake --build "$build" --target statement_shots >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf
"$build/bin/statement_shots" "$out" 4 | while read -r line; do
    if [ "$line" = holding ]; then
        sleep 1
        import -window root "$out/screen.png"
    fi
done
for pdf in "$out"/*.pdf; do
    pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}"
done
ls "$out"
