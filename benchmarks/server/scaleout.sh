#!/usr/bin/env bash
# Scale-out run of hogmire-server, by hand (not in CI):
#   benchmarks/server/scaleout.sh [path/to/hogmire-server]
# The production layout on loopback: a throw-away PostgreSQL cluster seeded with OWNERS
# owners (100000) and 10 shipments each, two server processes on it and Debian's nginx
# in front, each on ports of its own. wrk plays shipment reports and own-place rankings
# through nginx for DURATION (30s); half-way one server is killed with SIGKILL. Then:
# every acknowledged report stored, none stored twice, owners' totals equal to their
# rows, and the points list the survivor serves equal to the database's order.
# PG_CPUS, SERVER_CPUS and WRK_CPUS (taskset lists) pin the parts on a shared machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/server/hogmire-server}
owners=${OWNERS:-100000}
duration=${DURATION:-30}
connections=${CONNECTIONS:-64}
pgbin=/usr/lib/postgresql/15/bin
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
pin() { if [ -n "$1" ]; then echo "taskset -c $1"; fi; }
[ -x "$server" ] || { echo "scaleout.sh: no server binary at $server" >&2; exit 1; }
[ -x "$pgbin/initdb" ] || { echo "scaleout.sh: PostgreSQL programs missing in $pgbin" >&2; exit 1; }
[ -x "$nginx_bin" ] || { echo "scaleout.sh: nginx missing (Debian package nginx)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "scaleout.sh: wrk missing (Debian package wrk)" >&2; exit 1; }

dir=$(mktemp -d /tmp/hogscale.XXXXXX)
as=()
if [ "$(id -u)" = 0 ]; then chown nobody "$dir"; as=(runuser -u nobody --); fi
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  "${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

"${as[@]}" "$pgbin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 >/dev/null
$(pin "${PG_CPUS:-}") "${as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -w -l "$dir/postgres.log" \
  -o "-k $dir -c listen_addresses='' -c max_connections=200 -c shared_buffers=512MB" start >/dev/null
psql=(psql -q -h "$dir" -U postgres)
url="postgresql://postgres@/hogscale?host=$dir"
"${psql[@]}" -d postgres -c "CREATE DATABASE hogscale" >/dev/null
"$server" admin --db "$url" maintenance off >/dev/null
"${psql[@]}" -d hogscale -v owners="$owners" -v shipments="$(( owners * 10 ))" -f "$here/seed.sql" >/dev/null
count() { "${psql[@]}" -d hogscale -At -c "$1"; }

base=$(( 20000 + RANDOM % 20000 ))
server_pids=()
for i in 0 1; do
  $(pin "${SERVER_CPUS:-}") "$server" --listen "127.0.0.1:$(( base + i ))" --db "$url" --master-data "$root/Resources" \
    --threads 16 > "$dir/server$i.out" 2> /dev/null &
  pids+=($!); server_pids+=($!)
done
mkdir -p "$dir/nginx"
cat > "$dir/nginx/nginx.conf" <<EOF
worker_processes 2;
pid $dir/nginx/nginx.pid;
error_log $dir/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $dir/nginx/body;
  proxy_temp_path $dir/nginx/proxy;
  fastcgi_temp_path $dir/nginx/fastcgi;
  uwsgi_temp_path $dir/nginx/uwsgi;
  scgi_temp_path $dir/nginx/scgi;
  upstream game {
    server 127.0.0.1:$base max_fails=1 fail_timeout=5s;
    server 127.0.0.1:$(( base + 1 )) max_fails=1 fail_timeout=5s;
    keepalive 64;
  }
  server {
    listen 127.0.0.1:$(( base + 2 ));
    location / {
      proxy_pass http://game;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_connect_timeout 1s;
      proxy_read_timeout 10s;
    }
  }
}
EOF
$(pin "${SERVER_CPUS:-}") "$nginx_bin" -p "$dir/nginx" -c "$dir/nginx/nginx.conf" -g "daemon off;" 2> "$dir/nginx/start.log" &
pids+=($!)
for i in 0 1; do
  for _ in $(seq 50); do grep -q listening "$dir/server$i.out" 2>/dev/null && break; sleep 0.2; done
  grep -q listening "$dir/server$i.out" || { echo "scaleout.sh: server $i did not start" >&2; exit 1; }
done
front="http://127.0.0.1:$(( base + 2 ))/"
before=$(count "SELECT COUNT(*) FROM shipments")

echo "== $duration s through nginx, two servers on one database; server one killed after $(( duration / 2 )) s"
HOG_MODE=bye HOG_OWNERS=$owners $(pin "${WRK_CPUS:-}") wrk -t 2 -c "$connections" -d "${duration}s" \
  -s "$here/requests.lua" "$front" > "$dir/bye.out" &
bye=$!
HOG_MODE=rank HOG_OWNERS=$owners $(pin "${WRK_CPUS:-}") wrk -t 1 -c 8 -d "${duration}s" \
  -s "$here/requests.lua" "$front" > "$dir/rank.out" &
rank=$!
sleep $(( duration / 2 ))
kill -9 "${server_pids[0]}"
wait "$bye" "$rank" || true
grep RESULT "$dir/bye.out" "$dir/rank.out" | sed 's/^.*RESULT/RESULT/'
acked=$(sed -n 's/.* acked=\([0-9]*\).*/\1/p' "$dir/bye.out")
sleep 1.5   # the survivor folds the last rank deltas

failed=0
check() {
  if [ "$(count "$2")" = t ]; then echo "ok   $1"; else echo "FAIL $1"; failed=1; fi
}
added=$(( $(count "SELECT COUNT(*) FROM shipments") - before ))
echo "rows added: $added, reports acknowledged: $acked"
if [ "$added" -ge "${acked:-0}" ]; then echo "ok   every acknowledged report stored"; else echo "FAIL acknowledged reports missing"; failed=1; fi
check "every report one row (no doubles)" "SELECT COUNT(*) = COUNT(DISTINCT (owner_no, pig_no, arrival)) FROM shipments"
check "owners' pig counts match the rows" "SELECT (SELECT SUM(pig_count) FROM owners) = (SELECT COUNT(*) FROM shipments)"
check "owners' totals match the prices" "SELECT (SELECT SUM(total_points) FROM owners) = (SELECT SUM(price) FROM shipments)"
check "every stored report carries its answer" "SELECT COUNT(*) = 0 FROM shipments WHERE pig_no > 200000000 AND answer = ''"
# The top of the points list, asked through nginx (the survivor answers), against the database.
exec 3<>"/dev/tcp/127.0.0.1/$(( base + 2 ))"
printf 'POST /pig/ranking_103.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 22\r\n\r\n&selectRank=1&owner=1&' >&3
listed=$(sed '1,/^\r$/d' <&3 | tr ',' '\n' | awk 'NR > 1 && (NR - 2) % 4 < 2' | paste -sd, -)
exec 3<&-
expected=$(count "SELECT string_agg(owner_no || ',' || total_points, ',' ORDER BY total_points DESC, owner_no DESC) FROM (SELECT owner_no, total_points FROM owners WHERE pig_count > 0 ORDER BY total_points DESC, owner_no DESC LIMIT 100) t")
if [ -n "$listed" ] && [ "$listed" = "$expected" ]; then echo "ok   the points list agrees with the database"; else echo "FAIL the points list differs from the database"; failed=1; fi
exit $failed
