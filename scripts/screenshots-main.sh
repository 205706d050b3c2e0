#!/usr/bin/env bash
# Writes PNG pictures of the main window for review: the program's own start (splash and login
# dialog), then, logged in as System over a fresh database, the navigation page, hints, menus,
# a hot spot click, help, the picture viewer, page set-up, 更换操作员 and the calculator.
#
#   scripts/screenshots-main.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots/main)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots/main}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake --build "$build" --target jxc jxc-initdb jxc-calc jxc-shots-main copy_help >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
fi
mkdir -p "$out"

# The program itself up to its login dialog, from a folder holding a fresh database.
cp "$build/bin/jxc" "$work/"
"$build/bin/jxc-initdb" "$work/JxcDb.db"
"$work/jxc" >/dev/null 2>&1 &
pid=$!
sleep 2
import -window root "$out/00-start-login.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$out/00-start-login.png"

"$build/bin/jxc-shots-main" "$out" 2>/dev/null

"$build/bin/jxc-calc" >/dev/null 2>&1 &
pid=$!
sleep 1.5
import -window root "$out/15-calculator.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$out/15-calculator.png"
