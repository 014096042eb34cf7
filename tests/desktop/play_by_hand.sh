#!/usr/bin/env bash
# The game played by hand, without a script: it opens its window, runs on real time, and
# closes cleanly when the desktop asks it to (SDL turns SIGTERM into a quit request).
#   play_by_hand.sh HOGMIRE WORKDIR
set -euo pipefail
hogmire=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$hogmire" --data "$work/data" --lang en --os-version 4.1 --frame-stats >"$work/log" 2>&1 &
runner=$!
# Wait for the window's first frames (the stage logs its renderer once the window is up).
for _ in $(seq 1 100); do
  grep -q "drawing with SDL" "$work/log" && break
  sleep 0.1
done
sleep 1
# xvfb-run starts the game as its own child.
game=$(pgrep -P "$runner" -x "$(basename "$hogmire")" || true)
if [ -z "$game" ]; then
  cat "$work/log"
  echo "the game is not running"
  exit 1
fi
kill -TERM "$game"
status=0
wait "$runner" || status=$?
cat "$work/log"
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; exit 1; }
grep -q "frame time over [1-9][0-9]* frames" "$work/log" || { echo "no frames were drawn"; exit 1; }
