#!/usr/bin/env bash
# The bounded load run: starts tidewell-server on the loopback on a store
# (the PostgreSQL cluster of TIDEWELL_TEST_POSTGRES, else a SQLite file),
# runs server_load against it and stops it. Run by hand, e.g.
#   scripts/with-postgres bench/server_load.sh build/bench
#   bench/server_load.sh build/bench          # on SQLite
set -euo pipefail
build=${1:-build/bench}
work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

database=${TIDEWELL_TEST_POSTGRES:-$work/server.sqlite}
# Every client is 127.0.0.1 here: the per-client limits are raised to let 200 users through.
cat >"$work/server.json" <<JSON
{"threads": 256, "rateLimits": {"signUpPerClient": [1000, 3600], "signInPerClient": [1000, 600],
 "writesPerClient": [100000, 60]}}
JSON
"$build/tidewell-server" --config "$work/server.json" --database "$database" --listen 127.0.0.1:0 \
  --outbox "$work/outbox" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\).*|\1|p' "$work/server.log")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { cat "$work/server.log" >&2; exit 1; }
if [[ -n ${TIDEWELL_TEST_POSTGRES:-} ]]; then echo "store: PostgreSQL"; else echo "store: SQLite"; fi
"$build/bench/server_load" "http://127.0.0.1:$port" "$work/outbox" "${@:2}" || { grep -v " POST " "$work/server.log" | tail -n 20 >&2; exit 1; }
