#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL server in a temporary folder, reached only through a
# local socket in that folder, for the tests. Source it, then call pg_server_start (which drops
# every PG* client variable the shell set and exports PGHOST, PGPORT, PGUSER and PGDATABASE for
# the client library), pg_server_restart and pg_server_stop.
# The server refuses to run as root, so as root it runs as the unprivileged user "nobody".

pg_server_bin() {
  local d
  for d in /usr/lib/postgresql/*/bin; do
    if [ -x "$d/pg_ctl" ]; then echo "$d"; return 0; fi
  done
  command -v pg_ctl >/dev/null 2>&1 && dirname "$(command -v pg_ctl)" && return 0
  return 1
}

pg_server_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

# Whether any of the files (patterns already expanded) exists.
pg_server_any() {
  local f
  for f in "$@"; do [ -e "$f" ] && return 0; done
  return 1
}

# Fails, saying which packages to install, when this machine cannot run the tests on a server:
# the server itself, its citext extension, or Qt's driver for it is missing.
pg_server_check() {
  local missing=()
  pg_server_bin >/dev/null || missing+=(postgresql)
  pg_server_any /usr/share/postgresql/*/extension/citext.control || missing+=(postgresql-contrib)
  pg_server_any /usr/lib/*/qt6/plugins/sqldrivers/libqsqlpsql.so /usr/lib/qt6/plugins/sqldrivers/libqsqlpsql.so ||
    missing+=(libqt6sql6-psql)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "The tests run on SQLite and on a PostgreSQL server; this machine lacks the packages" \
      "${missing[*]}: install them (bash scripts/setup.sh does it, as root or with sudo)" >&2
    return 1
  fi
}

# The client variables the shell may set (PGPORT, PGDATABASE, PGSERVICE, PGOPTIONS, PGSSLMODE, …)
# would take the server, or the clients started after it, somewhere else: every one is dropped,
# and the four that lead to this server are exported once it runs.
pg_server_clear_client_variables() {
  local v
  for v in $(compgen -e); do
    case "$v" in PG[A-Z]*) unset "$v" ;; esac
  done
}

pg_server_start() {
  local bin
  pg_server_check || return 1
  pg_server_clear_client_variables
  bin=$(pg_server_bin)
  PG_SERVER_DIR=$(mktemp -d /tmp/jxc-pg.XXXXXX)
  chmod 755 "$PG_SERVER_DIR"
  [ "$(id -u)" -eq 0 ] && chown nobody "$PG_SERVER_DIR"
  pg_server_as "$bin/initdb" -D "$PG_SERVER_DIR/data" -U jxc --auth=trust -E UTF8 --locale=C.UTF-8 >"$PG_SERVER_DIR/initdb.log" 2>&1 || {
    cat "$PG_SERVER_DIR/initdb.log" >&2; return 1; }
  # Throwaway data: no need to wait for the disk; many test programs connect at once.
  pg_server_as "$bin/pg_ctl" -D "$PG_SERVER_DIR/data" -l "$PG_SERVER_DIR/server.log" -w \
    -o "-p 5432 -k $PG_SERVER_DIR -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
    start >/dev/null || { cat "$PG_SERVER_DIR/server.log" >&2; return 1; }
  export PGHOST="$PG_SERVER_DIR" PGPORT=5432 PGUSER=jxc PGDATABASE=postgres PG_SERVER_DIR
}

# Stops the server started by pg_server_start (ending its sessions, as an administrator's
# restart does) and starts it again with the same settings. `pg_server_restart immediate` stops
# it as a crash does instead: every session ends where it is, and it recovers as it starts.
pg_server_restart() {
  local bin
  bin=$(pg_server_bin) || return 1
  pg_server_as "$bin/pg_ctl" -D "$PG_SERVER_DIR/data" -l "$PG_SERVER_DIR/server.log" -m "${1:-fast}" -w restart >/dev/null ||
    { cat "$PG_SERVER_DIR/server.log" >&2; return 1; }
}

pg_server_stop() {
  local bin
  [ -n "${PG_SERVER_DIR:-}" ] || return 0
  bin=$(pg_server_bin) && pg_server_as "$bin/pg_ctl" -D "$PG_SERVER_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$PG_SERVER_DIR"
  unset PG_SERVER_DIR
}
