#!/usr/bin/env bash
# Sets up the machine, builds the optimised program into build/ (only what it needs: the
# program with the files and the calculator it loads, jxc-initdb and jxc-cashier; the tests and
# benchmarks are the test command's), creates the database beside the program when it is
# missing, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=build BUILD_TYPE=Release BUILD_TARGETS="jxc jxc-initdb jxc-cashier" bash scripts/build.sh
[ -f build/bin/JxcDb.db ] || build/bin/jxc-initdb build/bin/JxcDb.db
exec build/bin/jxc "$@"
