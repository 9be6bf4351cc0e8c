#!/usr/bin/env bash
# Starts a throwaway PostgreSQL 15 server on a free local port, as the postgres user in a
# temporary folder (PostgreSQL refuses to run as root). It lets every login in without a password
# but one, velmaris_password, whose password it checks; VELMARIS_TEST_PG_PASSWORD names that
# login and its password, for the tests of a login the server refuses.
#   pg-throwaway.sh start   prints "export VELMARIS_TEST_PG=...; export VELMARIS_TEST_PG_PASSWORD=...;
#                           export VELMARIS_PG_DIR=..."
#   pg-throwaway.sh stop DIR
set -euo pipefail

PGBIN=/usr/lib/postgresql/15/bin

as_postgres() {
  if [ "$(id -un)" = "postgres" ]; then "$@"
  elif [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"
  else "$@"
  fi
}

free_port() {
  python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
}

case "${1:-}" in
  start)
    dir=$(mktemp -d /tmp/velmaris-pg.XXXXXX)
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    port=$(free_port)
    as_postgres "$PGBIN/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
    # The first line that matches a connection decides: the checked login's lines go before the
    # trusting ones initdb wrote.
    checked=velmaris_password
    password=$(python3 -c 'import secrets; print(secrets.token_hex(12))' 2>/dev/null || echo "p$RANDOM$RANDOM$RANDOM")
    hba="$dir/data/pg_hba.conf"
    as_postgres sh -c "{ printf 'local all $checked scram-sha-256\nhost all $checked 127.0.0.1/32 scram-sha-256\n'; cat '$hba'; } >'$hba.new' && mv '$hba.new' '$hba'"
    as_postgres "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null
    as_postgres "$PGBIN/psql" -X -q -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 \
      -c "CREATE ROLE $checked LOGIN PASSWORD '$password'" >/dev/null
    echo "export VELMARIS_TEST_PG='host=127.0.0.1 port=$port user=postgres dbname=postgres';" \
      "export VELMARIS_TEST_PG_PASSWORD='user=$checked password=$password'; export VELMARIS_PG_DIR='$dir'"
    ;;
  stop)
    dir="${2:?folder}"
    as_postgres "$PGBIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start | stop DIR" >&2
    exit 2
    ;;
esac
