#!/usr/bin/env bash
# Runs one script on both stages from the same fresh start and checks the desktop's
# screenshot against the headless stage's dump of the same moment.
#   compare_stages.sh HOGMIRE CHECKER ASSETS WORKDIR SCRIPT [game options...]
# HOG_COMPARE_SEED=PROGRAM prepares each stage's data folder first (PROGRAM DIR CLOCK, the
# --clock given among the options). HOG_COMPARE_WINDOW sets the window (default 400x700).
set -euo pipefail
hogmire=$1 checker=$2 assets=$3 work=$4 script=$5
shift 5

rm -rf "$work"
mkdir -p "$work"
for stage in headless desktop; do
  { cat "$script"; echo; echo "dump $work/$stage.json"; } >"$work/$stage.txt"
done
# Scripted server answers sit beside the script, when there are any.
answers="${script%.txt}.answers.json"
extra=()
[ -f "$answers" ] && extra+=(--answers "$answers")

if [ -n "${HOG_COMPARE_SEED:-}" ]; then
  clock=""
  args=("$@")
  for ((i = 0; i < ${#args[@]} - 1; ++i)); do [ "${args[i]}" = --clock ] && clock=${args[i + 1]}; done
  for stage in headless desktop; do
    "$HOG_COMPARE_SEED" "$work/$stage-data" "$clock" || { echo "could not prepare the $stage data"; exit 1; }
  done
fi

"$hogmire" --headless --assets "$assets" --data "$work/headless-data" --script "$work/headless.txt" \
  "${extra[@]}" "$@" >"$work/headless.log" 2>&1 || { cat "$work/headless.log"; echo "headless run failed"; exit 1; }

# By default a window of other proportions than the design, so the bars are checked too.
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$hogmire" --assets "$assets" --data "$work/desktop-data" --script "$work/desktop.txt" \
  --screenshot "$work/shot.png" --window-size "${HOG_COMPARE_WINDOW:-400x700}" "${extra[@]}" "$@" >"$work/desktop.log" 2>&1 ||
  { cat "$work/desktop.log"; echo "desktop run failed"; exit 1; }

"$checker" "$work/shot.png" "$work/headless.json" "$assets" "$work/desktop.json"
