#!/usr/bin/env bash
# PgBouncer of the tests' own, in transaction mode, in front of a PostgreSQL
# cluster's socket: `start DIR CLUSTER_DIR` listens on a Unix socket in DIR
# (no TCP port) and hands each transaction to a connection of its pool, as
# the user "quorvik"; `stop DIR` stops it and removes DIR. PgBouncer refuses
# to run as root: under root it runs as nobody, in a folder of nobody's.
# Without PgBouncer installed, start does nothing and its test says it is skipped.
set -euo pipefail
action=$1
dir=$2

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case $action in
  start)
    cluster=$3
    if ! [ -x /usr/sbin/pgbouncer ]; then
      echo "pgbouncer: not installed; its test is skipped"
      exit 0
    fi
    rm -rf "$dir"
    mkdir -m 700 -p "$dir"
    cat >"$dir/pgbouncer.ini" <<INI
[databases]
* = host=$cluster user=quorvik

[pgbouncer]
listen_addr =
listen_port = 5432
unix_socket_dir = $dir
auth_type = any
pool_mode = transaction
default_pool_size = 2
max_client_conn = 100
logfile = $dir/pgbouncer.log
pidfile = $dir/pgbouncer.pid
INI
    if [ "$(id -u)" -eq 0 ]; then chown -R nobody: "$dir"; fi
    cd /
    as_owner /usr/sbin/pgbouncer -d "$dir/pgbouncer.ini"
    for _ in $(seq 100); do
      [ -S "$dir/.s.PGSQL.5432" ] && { echo "pgbouncer: started in $dir"; exit 0; }
      sleep 0.1
    done
    cat "$dir/pgbouncer.log" 2>/dev/null || true
    exit 1
    ;;
  stop)
    if [ -f "$dir/pgbouncer.pid" ]; then
      pid=$(cat "$dir/pgbouncer.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$dir"
    ;;
esac
