#!/usr/bin/env bash
# Runs the built test programs against a throwaway PostgreSQL server: starts it in a temporary
# folder on a local socket, runs ctest with JXC_TEST_ENGINE=postgresql (every fixture a database
# of its own on that server), and stops it. Extra arguments go to ctest (-R NAME, for example).
# BUILD_DIR (default build/test) is the build to run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pg-server.sh
# Stopped however the run ends: done, failed, interrupted or ended.
trap pg_server_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
pg_server_start
export JXC_TEST_ENGINE=postgresql QT_QPA_PLATFORM=offscreen
# A window left waiting on a message box must not hold the run up for good: every test has a
# time limit (its own, ten minutes, or this one for a test without). The run waits in the
# background, in a process group of its own, so that an interrupt ends it, the test programs
# and then the server at once.
set -m
ctest --test-dir "${BUILD_DIR:-build/test}" --output-on-failure --timeout 600 "$@" &
tests=$!
trap 'kill -- -"$tests" 2>/dev/null; exit 130' INT
trap 'kill -- -"$tests" 2>/dev/null; exit 143' TERM
wait "$tests"
