#!/usr/bin/env bash
# Every state of the layout corpus, taken with the desktop stage's screenshots and tiled
# into one contact sheet per language:
#   contact_sheets.sh BUILD_DIR OUT_DIR [en|ja ...]
# writes OUT_DIR/screens-en.png and OUT_DIR/screens-ja.png (and each screenshot under
# OUT_DIR/shots/). Needs xvfb-run; takes a few minutes.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en ja)
hogmire="$build/stages/hogmire"
corpus="$build/tests/layout/layout_corpus"
sheet="$build/tests/layout/layout_sheet"
assets="$build/assets"
[ -x "$hogmire" ] && [ -x "$corpus" ] && [ -x "$sheet" ] || { echo "build hogmire, layout_corpus and layout_sheet first" >&2; exit 2; }
export TZ=JST-9 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
work=${HOG_SHEET_WORK:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$out/shots"

shoot() {  # state
  local dir="$work/$1"
  "$corpus" prepare "$1" "$dir" >/dev/null
  mapfile -t options <"$dir/options.txt"
  if ! "$hogmire" --data "$dir/data" --assets "$assets" --script "$dir/script.txt" --answers "$dir/answers.json" \
       "${options[@]}" --window-size 640x1136 --screenshot "$out/shots/$1.png" >"$dir/log" 2>&1; then
    echo "contact sheet: $1 did not reach its screen:" >&2
    tail -3 "$dir/log" >&2
  fi
}

# Inside the virtual display: this script again, one state a call, three at a time.
if [ "${HOG_SHEET_STATE:-}" != "" ]; then
  shoot "$HOG_SHEET_STATE"
  exit 0
fi

for language in "${languages[@]}"; do
  states=$("$corpus" list | grep "_${language}\$")
  # One virtual display for the lot; three states at a time.
  script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  xvfb-run -a -s "-screen 0 1400x1400x24" bash -c \
    'printf "%s\n" $3 | HOG_SHEET_WORK=$2 xargs -P 3 -I{} env HOG_SHEET_STATE={} bash "$0" "$1" "$4"' \
    "$script" "$build" "$work" "$states" "$out"
  args=()
  for state in $states; do args+=("${state%_${language}}" "$out/shots/$state.png"); done
  title="Hogmire, every screen of the layout corpus ($language)"
  "$sheet" "$out/screens-$language.png.tmp" 8 240 "$title" "${args[@]}"
  mv "$out/screens-$language.png.tmp" "$out/screens-$language.png"
  echo "contact sheet: $out/screens-$language.png"
done
