#!/usr/bin/env bash
# The web stage's figures beside the desktop stage's: builds nothing, measures.
#   benchmarks/web/run.sh BUILD_DIR WEB_BUILD_DIR [DESKTOP_BUILD_DIR]
# BUILD_DIR: a native build (the server, the farm seed, the desktop stage); WEB_BUILD_DIR:
# scripts/build-web's folder; DESKTOP_BUILD_DIR: an optimised build whose desktop stage is
# timed instead of BUILD_DIR's (the test build carries the sanitizers). Writes benchmarks/web/figures.json and prints it. Both stages run
# on the same two cores (HOG_BENCH_CPUS, taskset's list; 0,1 unless given).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: run.sh BUILD_DIR WEB_BUILD_DIR}
web=${2:?usage: run.sh BUILD_DIR WEB_BUILD_DIR [DESKTOP_BUILD_DIR]}
desktopBuild=${3:-$build}
export HOG_SERVER_BINARY="$build/server/hogmire-server" HOG_WEB_PLAY_DIR="$web/play"
export HOG_FARM_SEED="$build/tests/desktop/desktop_farm_seed" NODE_PATH="$web/npm/node_modules"
export ASAN_OPTIONS=detect_leaks=0
pin=(taskset -c "${HOG_BENCH_CPUS:-0,1}")
"${pin[@]}" node "$here/web_figures.cjs" >"$here/web.json"

# The desktop stage on the same busy farm, in a window of the same pixels (software drawing).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TZ=JST-9 "$HOG_FARM_SEED" "$work/data" "2026-05-10 12:00:00"
scenes="$here/../../tests/desktop/scenes"
desktop=$(TZ=JST-9 SDL_AUDIODRIVER=dummy "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1200x24" "$desktopBuild/stages/hogmire" \
  --assets "$build/assets" --data "$work/data" --lang en --os-version 4.1 --clock "2026-05-10 12:00:00" \
  --script <(cat "$scenes/busy_farm_en.txt"; echo "wait 5") --answers "$scenes/busy_farm_en.answers.json" \
  --window-size 640x1136 --frame-stats 2>&1 | grep -m1 'frame' || true)
python3 - "$here/web.json" "$desktop" >"$here/figures.json" <<'PY'
import json, sys
web = json.load(open(sys.argv[1]))
web["desktopFrameStats"] = sys.argv[2].replace("hogmire: ", "")
print(json.dumps(web, indent=2))
PY
rm -f "$here/web.json"
cat "$here/figures.json"
