#!/usr/bin/env bash
# Sets up the machine, builds a debug build into build/test/, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
BUILD_DIR=build/test BUILD_TYPE=Debug bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
