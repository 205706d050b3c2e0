#!/usr/bin/env bash
# Sets up the machine, builds a debug build into build/test/ (or BUILD_DIR), and runs every test
# twice: on SQLite files, then on a throwaway PostgreSQL server (scripts/pg-test.sh). Fails when either
# run fails; both runs are made either way, so one run's failures do not hide the other's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Said before the long build: without the server the second run cannot be made.
source scripts/pg-server.sh
pg_server_check
# The tests reach no server but their own: the shell's client variables (PGSERVICE, PGOPTIONS, …)
# would otherwise reach the tests that connect to a server on the file run too.
pg_server_clear_client_variables
bash scripts/check-format.sh
export BUILD_DIR=${BUILD_DIR:-build/test}
BUILD_TYPE=Debug bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
failed=()
echo "== Tests on SQLite"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600 || failed+=(SQLite)
echo "== Tests on PostgreSQL"
bash scripts/pg-test.sh --parallel "$(nproc)" || failed+=(PostgreSQL)
if [ ${#failed[@]} -gt 0 ]; then
  echo "Tests failed on: ${failed[*]}" >&2
  exit 1
fi
echo "All tests passed on SQLite and on PostgreSQL"
