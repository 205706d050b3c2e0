#!/usr/bin/env bash
# Runs the built test programs against a throwaway PostgreSQL server: starts it in a temporary
# folder on a local socket, runs ctest with JXC_TEST_ENGINE=postgresql (every fixture a database
# of its own on that server), and stops it. Extra arguments go to ctest (-R NAME, for example).
# BUILD_DIR (default build/test) is the build to run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pg-server.sh
if [ ! -e /usr/lib/x86_64-linux-gnu/qt6/plugins/sqldrivers/libqsqlpsql.so ] &&
  ! ls /usr/lib/*/qt6/plugins/sqldrivers/libqsqlpsql.so >/dev/null 2>&1; then
  echo "Qt's PostgreSQL driver is missing: install libqt6sql6-psql (bash scripts/setup.sh does it)" >&2
  exit 1
fi
pg_server_start
trap pg_server_stop EXIT
export JXC_TEST_ENGINE=postgresql QT_QPA_PLATFORM=offscreen
# A window left waiting on a message box must not hold the run up for good.
ctest --test-dir "${BUILD_DIR:-build/test}" --output-on-failure --timeout 600 "$@"
