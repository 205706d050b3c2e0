#!/usr/bin/env bash
# Measures how long the program takes from being started to showing its login dialog, over a
# fresh database, on an X server (a virtual one through xvfb-run when none is set). Prints each
# run and the median; fails when the median reaches LIMIT_MS (1000 ms by default).
#
#   scripts/startup-login-time.sh [BUILD_DIR]      (RUNS=7 LIMIT_MS=1000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-7}
limit=${LIMIT_MS:-1000}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
for tool in "$build/bin/jxc" "$build/bin/jxc-initdb"; do
    [ -x "$tool" ] || { echo "missing $tool: build the program first" >&2; exit 2; }
done

# The program opens the database beside itself, so it runs from a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bin/jxc" "$work/"
"$build/bin/jxc-initdb" "$work/JxcDb.db"

# The login dialog's caption starts with "登录 - (": wait until such a window is mapped.
login_shown() {
    local id
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"登录 - \(/ { print $1; exit }')
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'
}

times=()
for i in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$work/jxc" >/dev/null 2>&1 &
    pid=$!
    until login_shown; do
        if (( ($(date +%s%N) - start) / 1000000 > 10000 )); then
            kill "$pid" 2>/dev/null || true
            echo "run $i: no login dialog after 10 s" >&2
            exit 1
        fi
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    ms=$(( (end - start) / 1000000 ))
    times+=("$ms")
    echo "run $i: ${ms} ms"
done

median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "median: ${median} ms (limit ${limit} ms)"
[ "$median" -lt "$limit" ]
