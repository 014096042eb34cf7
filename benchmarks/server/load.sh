#!/usr/bin/env bash
# Load benchmark of hogmire-server on PostgreSQL, run by hand (not in CI):
#   benchmarks/server/load.sh [path/to/hogmire-server]
# Starts a throw-away PostgreSQL cluster, seeds OWNERS owners and SHIPMENTS shipments,
# runs wrk against the fixed answer (and nginx's, on the same cores), the server time,
# the ranking lists and the shipment report, prints throughput and p99, then checks that
# no shipment row was lost or doubled and that every acknowledged report is stored.
# Settings by environment: OWNERS (1000000), SHIPMENTS (10 per owner), DURATION (15s),
# CONNECTIONS (64), LATENCY_CONNECTIONS (8), WRK_THREADS (4), SERVER_THREADS (16),
# MODES (the runs, default "nginx ping ntimer rank top heaviest nginx ping rank-light bye").
# CLUSTER_DIR keeps the seeded cluster in that folder and reuses it on the next run with
# the same OWNERS and SHIPMENTS (shipments of earlier runs stay in it; the checks hold).
# PG_CPUS, SERVER_CPUS and WRK_CPUS (taskset lists, e.g. 0-2) pin the three on a shared machine.
# STATEMENTS=1 loads pg_stat_statements and prints, after each run, the statements by the
# PostgreSQL time they took (calls, total and mean ms). SERVER_ARGS are added to the server's.
# SQLITE=1 copies the seeded owners and shipments into a fresh SQLite file and runs the
# server on that instead (the checks then read the file).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/server/hogmire-server}
owners=${OWNERS:-1000000}
shipments=${SHIPMENTS:-$(( owners * 10 ))}
duration=${DURATION:-15s}
connections=${CONNECTIONS:-64}
wrk_threads=${WRK_THREADS:-4}
server_threads=${SERVER_THREADS:-16}
modes=${MODES:-nginx ping ntimer rank top heaviest nginx ping rank-light bye}
pgbin=/usr/lib/postgresql/15/bin
# A command prefix, not a function: a function run in the background is a subshell,
# and killing that would leave the server running.
pin() { if [ -n "$1" ]; then echo "taskset -c $1"; fi; }

[ -x "$server" ] || { echo "load.sh: no server binary at $server (build the hogmire-server target)" >&2; exit 1; }
[ -x "$pgbin/initdb" ] || { echo "load.sh: PostgreSQL programs missing in $pgbin (Debian package postgresql)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "load.sh: wrk missing (Debian package wrk)" >&2; exit 1; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_bin" ] || { echo "load.sh: nginx missing (Debian package nginx)" >&2; exit 1; }
# The server's network threads: one per core it is pinned to (nginx gets as many workers).
cores=$(if [ -n "${SERVER_CPUS:-}" ]; then taskset -c "$SERVER_CPUS" nproc; else nproc; fi)

keep=${CLUSTER_DIR:-}
if [ -n "$keep" ]; then dir=$keep; mkdir -p "$dir"; else dir=$(mktemp -d /tmp/hogload.XXXXXX); fi
as=()
if [ "$(id -u)" = 0 ]; then chown nobody "$dir"; as=(runuser -u nobody --); fi
server_pid=""
nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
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
pg_extra=""
[ "${STATEMENTS:-0}" = 1 ] && pg_extra="-c shared_preload_libraries=pg_stat_statements -c pg_stat_statements.track=all"
$(pin "$PG_CPUS") "${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -w -l "$dir/postgres.log" \
  -o "-k $dir -c listen_addresses='' -c max_connections=200 -c shared_buffers=1GB $pg_extra" start >/dev/null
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
[ "${STATEMENTS:-0}" = 1 ] && "${psql[@]}" -d hogload -c "CREATE EXTENSION IF NOT EXISTS pg_stat_statements" >/dev/null
sqlite_file=""
if [ "${SQLITE:-0}" = 1 ]; then
  command -v sqlite3 >/dev/null || { echo "load.sh: sqlite3 missing (Debian package sqlite3)" >&2; exit 1; }
  sqlite_file=$dir/hogload.sqlite
  rm -f "$sqlite_file" "$sqlite_file-wal" "$sqlite_file-shm"
  "$server" admin --db "sqlite:$sqlite_file" maintenance off >/dev/null   # creates the schema
  for table in owners shipments rank_buckets rank_deltas; do
    "${psql[@]}" -d hogload -c "\\copy $table TO '$dir/$table.csv' CSV"
    # The fresh schema's own rows (the ranked owners' count) give way to the copied ones.
    sqlite3 "$sqlite_file" "DELETE FROM $table" ".import --csv $dir/$table.csv $table"
    rm -f "$dir/$table.csv"
  done
  url="sqlite:$sqlite_file"
  echo "== SQLite file $sqlite_file"
fi

port=$(( 20000 + RANDOM % 20000 ))
$(pin "$SERVER_CPUS") "$server" --listen "127.0.0.1:$port" --db "$url" --master-data "$root/Resources" \
  --threads "$server_threads" --io-threads "$cores" ${SERVER_ARGS:-} > "$dir/server.out" 2> /dev/null &
server_pid=$!
for _ in $(seq 50); do grep -q listening "$dir/server.out" 2>/dev/null && break; sleep 0.2; done
grep -q listening "$dir/server.out" || { echo "load.sh: server did not start" >&2; exit 1; }

# nginx with a fixed answer on the same cores: the yardstick for the HTTP layer. Like the
# server it writes a line per request.
nginx_port=$(( port + 1 ))
mkdir -p "$dir/nginx"
cat > "$dir/nginx/nginx.conf" <<EOF
worker_processes $cores;
pid $dir/nginx/nginx.pid;
error_log $dir/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log $dir/nginx/access.log;
  client_body_temp_path $dir/nginx/body;
  proxy_temp_path $dir/nginx/proxy;
  fastcgi_temp_path $dir/nginx/fastcgi;
  uwsgi_temp_path $dir/nginx/uwsgi;
  scgi_temp_path $dir/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    location / { default_type text/plain; return 200 "ok"; }
  }
}
EOF
$(pin "$SERVER_CPUS") "$nginx_bin" -p "$dir/nginx" -c "$dir/nginx/nginx.conf" -g "daemon off;" 2> "$dir/nginx/start.log" &
nginx_pid=$!

count() {
  if [ -n "$sqlite_file" ]; then sqlite3 "$sqlite_file" "$1"; else "${psql[@]}" -d hogload -At -c "$1"; fi
}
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

acked=0
run() {
  local c=$2 server0 pg0 result requests target=$port mode=$1 measured=$server_pid
  if [ "$mode" = nginx ]; then target=$nginx_port; mode=ping; measured="$nginx_pid $(pgrep -P "$nginx_pid" | tr '\n' ' ')"; fi
  server0=$(ticks $measured); pg0=$(ticks $(pg_pids))
  [ "${STATEMENTS:-0}" = 1 ] && "${psql[@]}" -d hogload -c "SELECT pg_stat_statements_reset()" >/dev/null
  local pig_base=200000000
  [ "$mode" = bye ] && pig_base=$(count "SELECT COALESCE(MAX(pig_no), 200000000) FROM shipments WHERE pig_no >= 200000000")
  result=$(HOG_MODE=$mode HOG_OWNERS=$owners HOG_PIG_BASE=$pig_base $(pin "$WRK_CPUS") wrk -t "$(( wrk_threads < c ? wrk_threads : c ))" -c "$c" \
    -d "$duration" -s "$here/requests.lua" "http://127.0.0.1:$target/" | grep '^RESULT')
  [ "$1" = nginx ] && result="${result/mode=ping/mode=nginx}"
  [ "$mode" = bye ] && acked=$(( acked + $(sed 's/.* acked=\([0-9]*\).*/\1/' <<<"$result") ))
  requests=$(sed 's/.* requests=\([0-9]*\).*/\1/' <<<"$result")
  echo "$result connections=$c server_cpu_us=$(( ($(ticks $measured) - server0) * 1000000 / hz / (requests > 0 ? requests : 1) ))" \
    "pg_cpu_us=$(( ($(ticks $(pg_pids)) - pg0) * 1000000 / hz / (requests > 0 ? requests : 1) ))"
  if [ "${STATEMENTS:-0}" = 1 ]; then
    "${psql[@]}" -d hogload -c "SELECT calls, round(total_exec_time + total_plan_time) AS total_ms,
      round(((total_exec_time + total_plan_time) / calls)::numeric, 3) AS mean_ms, left(regexp_replace(query, '\s+', ' ', 'g'), 110) AS query
      FROM pg_stat_statements WHERE query NOT LIKE '%pg_stat_statements%' ORDER BY 2 DESC LIMIT 15"
  fi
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
echo "rows added: $(( after - before )), reports acknowledged: $acked"
check() {
  local name=$1 sql=$2
  local got
  got=$(count "$sql")
  if [ "$got" = "t" ] || [ "$got" = 1 ]; then echo "ok   $name"; else echo "FAIL $name"; failed=1; fi
}
failed=0
if [ "$(( after - before ))" -ge "$acked" ]; then echo "ok   every acknowledged report stored"; else echo "FAIL acknowledged reports missing"; failed=1; fi
check "every report one row (no doubles)" \
  "SELECT COUNT(*) = (SELECT COUNT(*) FROM (SELECT DISTINCT owner_no, pig_no, arrival FROM shipments) AS d) FROM shipments"
check "owners' pig counts match the rows (none lost)" \
  "SELECT (SELECT SUM(pig_count) FROM owners) = (SELECT COUNT(*) FROM shipments)"
check "owners' totals match the prices" \
  "SELECT (SELECT SUM(total_points) FROM owners) = (SELECT SUM(price) FROM shipments)"
for kind in 1 2 3 4 5; do
  check "rank buckets of kind $kind hold every ranked owner" \
    "SELECT (SELECT COALESCE(SUM(n), 0) FROM rank_buckets WHERE kind = $kind) + (SELECT COALESCE(SUM(delta), 0) FROM rank_deltas WHERE kind = $kind) = (SELECT COUNT(*) FROM owners WHERE pig_count > 0)"
done
check "every row carries its answer (repeats get it back)" \
  "SELECT COUNT(*) = 0 FROM shipments WHERE pig_no > 200000000 AND answer = ''"
exit $failed
