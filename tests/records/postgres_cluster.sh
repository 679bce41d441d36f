#!/usr/bin/env bash
# A PostgreSQL cluster of the tests' own: `start DIR` makes it in DIR (initdb,
# a Unix socket in DIR, no TCP port) with a database "quorvik" for the user
# "quorvik"; `stop DIR` stops it and removes DIR; `pause DIR` stops it at once
# as a crash would, keeping its data, and `resume DIR` starts it again.
# QUORVIK_POSTGRES_FSYNC=on makes each commit wait for the disk, as a school's
# server does (the tests do without). The server refuses to run as root, so
# under root it runs as nobody, in a folder of nobody's.
# Without a PostgreSQL server installed, start does nothing and the tests
# that need it say they are skipped.
set -euo pipefail
action=$1
dir=$2
connections=${3:-200}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case $action in
  start)
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
      echo "postgres_cluster: no PostgreSQL server installed; its tests are skipped"
      exit 0
    fi
    if [ -d "$dir/data" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    mkdir -m 700 -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown nobody: "$dir"; fi
    cd /
    as_owner "$bin/initdb" -D "$dir/data" -A trust -U quorvik -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log"; exit 1; }
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=${QUORVIK_POSTGRES_FSYNC:-off} -c max_connections=$connections -c superuser_reserved_connections=0" start >/dev/null ||
      { cat "$dir/server.log"; exit 1; }
    as_owner "$bin/createdb" -h "$dir" -U quorvik quorvik
    echo "postgres_cluster: started in $dir"
    ;;
  pause)
    cd /
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    ;;
  resume)
    cd /
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=${QUORVIK_POSTGRES_FSYNC:-off} -c max_connections=200" start >/dev/null ||
      { cat "$dir/server.log"; exit 1; }
    ;;
  stop)
    if [ -n "$bin" ] && [ -d "$dir/data" ]; then
      cd /
      as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
esac
