#!/usr/bin/env bash
# Load benchmark of hogmire-server on PostgreSQL, run by hand (not in CI):
#   benchmarks/server/load.sh [path/to/hogmire-server]
# Starts a throw-away PostgreSQL cluster, seeds OWNERS owners and SHIPMENTS shipments,
# runs wrk against the fixed answer, the server time, the own-place points ranking and
# the shipment report, prints throughput and p99, then checks that no shipment row was
# lost or doubled. Settings by environment: OWNERS (1000000), SHIPMENTS (10000000),
# DURATION (15s), CONNECTIONS (64), LATENCY_CONNECTIONS (8), WRK_THREADS (4),
# SERVER_THREADS (nproc), MODES (the runs, default "ping ntimer rank ping rank-light bye").
# CLUSTER_DIR keeps the seeded cluster in that folder and reuses it on the next run with
# the same OWNERS and SHIPMENTS (shipments of earlier runs stay in it; the checks hold).
# PG_CPUS, SERVER_CPUS and WRK_CPUS (taskset lists, e.g. 0-2) pin the three on a shared machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/server/hogmire-server}
owners=${OWNERS:-1000000}
shipments=${SHIPMENTS:-10000000}
duration=${DURATION:-15s}
connections=${CONNECTIONS:-64}
wrk_threads=${WRK_THREADS:-4}
server_threads=${SERVER_THREADS:-$(nproc)}
modes=${MODES:-ping ntimer rank ping rank-light bye}
pgbin=/usr/lib/postgresql/15/bin
# A command prefix, not a function: a function run in the background is a subshell,
# and killing that would leave the server running.
pin() { if [ -n "$1" ]; then echo "taskset -c $1"; fi; }

[ -x "$server" ] || { echo "load.sh: no server binary at $server (build the hogmire-server target)" >&2; exit 1; }
[ -x "$pgbin/initdb" ] || { echo "load.sh: PostgreSQL programs missing in $pgbin (Debian package postgresql)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "load.sh: wrk missing (Debian package wrk)" >&2; exit 1; }

keep=${CLUSTER_DIR:-}
if [ -n "$keep" ]; then dir=$keep; mkdir -p "$dir"; else dir=$(mktemp -d /tmp/hogload.XXXXXX); fi
as=()
if [ "$(id -u)" = 0 ]; then chown nobody "$dir"; as=(runuser -u nobody --); fi
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  "${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
  [ -n "$keep" ] || rm -rf "$dir"
}
trap cleanup EXIT

seeded="owners=$owners shipments=$shipments"
if [ -n "$keep" ] && [ "$(cat "$dir/seeded" 2>/dev/null)" != "$seeded" ]; then rm -rf "$dir/data" "$dir/seeded"; fi
fresh=0
if [ ! -d "$dir/data" ]; then
  echo "== cluster in $dir"
  "${as[@]}" "$pgbin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 >/dev/null
  fresh=1
else
  echo "== reusing the seeded cluster in $dir ($seeded)"
fi
$(pin "$PG_CPUS") "${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -w -l "$dir/postgres.log" \
  -o "-k $dir -c listen_addresses='' -c max_connections=200 -c shared_buffers=1GB" start >/dev/null
psql=(psql -q -h "$dir" -U postgres)
url="postgresql://postgres@/hogload?host=$dir"
if [ "$fresh" = 1 ]; then
  "${psql[@]}" -d postgres -c "CREATE DATABASE hogload" >/dev/null
  "$server" admin --db "$url" maintenance off >/dev/null   # creates the schema
  echo "== seeding $owners owners and $shipments shipments"
  seed_start=$(date +%s)
  "${psql[@]}" -d hogload -v owners="$owners" -v shipments="$shipments" -f "$here/seed.sql" >/dev/null
  echo "seeded in $(( $(date +%s) - seed_start )) s"
  [ -z "$keep" ] || echo "$seeded" > "$dir/seeded"
else
  "$server" admin --db "$url" maintenance off >/dev/null   # migrates a schema of an older build
fi

port=$(( 20000 + RANDOM % 20000 ))
$(pin "$SERVER_CPUS") "$server" --listen "127.0.0.1:$port" --db "$url" --master-data "$root/Resources" \
  --threads "$server_threads" > "$dir/server.out" 2> /dev/null &
server_pid=$!
for _ in $(seq 50); do grep -q listening "$dir/server.out" 2>/dev/null && break; sleep 0.2; done
grep -q listening "$dir/server.out" || { echo "load.sh: server did not start" >&2; exit 1; }

count() { "${psql[@]}" -d hogload -At -c "$1"; }
before=$(count "SELECT COUNT(*) FROM shipments")

# CPU time (clock ticks) used so far by the server and by the cluster's processes. Per
# request it is the cost that a machine busy with other work does not blur.
ticks() {
  local total=0 p f
  for p in "$@"; do
    [ -r "/proc/$p/stat" ] || continue
    read -r -a f < <(sed 's/^.*) //' "/proc/$p/stat")   # fields from the state on
    total=$(( total + f[11] + f[12] ))                   # utime, stime
  done
  echo "$total"
}
postmaster=$(head -1 "$dir/data/postmaster.pid")
pg_pids() { echo "$postmaster" $(pgrep -P "$postmaster"); }
hz=$(getconf CLK_TCK)

run() {
  local c=$2 server0 pg0 result requests
  server0=$(ticks "$server_pid"); pg0=$(ticks $(pg_pids))
  result=$(HOG_MODE=$1 HOG_OWNERS=$owners $(pin "$WRK_CPUS") wrk -t "$(( wrk_threads < c ? wrk_threads : c ))" -c "$c" \
    -d "$duration" -s "$here/requests.lua" "http://127.0.0.1:$port/" | grep '^RESULT')
  requests=$(sed 's/.* requests=\([0-9]*\).*/\1/' <<<"$result")
  echo "$result connections=$c server_cpu_us=$(( ($(ticks "$server_pid") - server0) * 1000000 / hz / (requests > 0 ? requests : 1) ))" \
    "pg_cpu_us=$(( ($(ticks $(pg_pids)) - pg0) * 1000000 / hz / (requests > 0 ? requests : 1) ))"
}
echo "== wrk: $wrk_threads threads, $duration each; server threads $server_threads"
# Throughput under $connections connections, the fixed answer before and after as the
# ceiling; then the own-place ranking's latency under a light load; shipments last.
for mode in $modes; do
  case $mode in
    rank-light) run rank "${LATENCY_CONNECTIONS:-8}" ;;
    *) run "$mode" "$connections" ;;
  esac
done

echo "== shipments after the run"
after=$(count "SELECT COUNT(*) FROM shipments")
echo "rows added: $(( after - before ))"
check() {
  local name=$1 sql=$2
  local got
  got=$(count "$sql")
  if [ "$got" = "t" ]; then echo "ok   $name"; else echo "FAIL $name"; failed=1; fi
}
failed=0
check "every report one row (no doubles)" \
  "SELECT COUNT(*) = COUNT(DISTINCT (owner_no, pig_no, arrival)) FROM shipments"
check "owners' pig counts match the rows (none lost)" \
  "SELECT (SELECT SUM(pig_count) FROM owners) = (SELECT COUNT(*) FROM shipments)"
check "owners' totals match the prices" \
  "SELECT (SELECT SUM(total_points) FROM owners) = (SELECT SUM(price) FROM shipments)"
for kind in 1 2 3; do
  check "rank buckets of kind $kind hold every ranked owner" \
    "SELECT (SELECT COALESCE(SUM(n), 0) FROM rank_buckets WHERE kind = $kind) + (SELECT COALESCE(SUM(delta), 0) FROM rank_deltas WHERE kind = $kind) = (SELECT COUNT(*) FROM owners WHERE pig_count > 0)"
done
check "every row carries its answer (repeats get it back)" \
  "SELECT COUNT(*) = 0 FROM shipments WHERE pig_no > 200000000 AND answer = ''"
exit $failed
