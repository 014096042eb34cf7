#!/usr/bin/env bash
# The store's dialog helper (`hogmire --store-dialog`): whatever goes wrong, it answers with
# "not shown" at once, so the game cancels the purchase instead of starting a second game
# or waiting for a dialog that never comes.
#   store_dialog.sh HOGMIRE
set -uo pipefail
hogmire=$1
not_shown=12
expect() {
  local what=$1 want=$2
  shift 2
  timeout 20 "$@" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "$what: exit $got, expected $want"
    exit 1
  fi
}
expect "missing texts" $not_shown "$hogmire" --store-dialog Store
expect "no display" $not_shown env SDL_VIDEODRIVER=dummy "$hogmire" --store-dialog Store "Buy the point pack?" Buy Cancel
echo "store dialog helper answers"
