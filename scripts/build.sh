#!/usr/bin/env bash
# Configures and builds into a build folder (programs in its bin/): everything, or the targets named.
#   BUILD_DIR  the folder, default build
#   BUILD_TYPE the CMake build type, default Release (the program the run command starts)
#   BUILD_TARGETS the targets to build, separated by spaces; everything when left out
# Each folder keeps its own type, so the optimised program (build/) and the debug test build
# (build/test/, see test.sh) never rebuild each other's objects.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && gen=()
cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}"
targets=()
# shellcheck disable=SC2206 # the names are split at the spaces
[ -n "${BUILD_TARGETS:-}" ] && targets=(--target ${BUILD_TARGETS})
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
