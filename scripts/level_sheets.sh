#!/usr/bin/env bash
# Contact sheets of the opening frame of every shipped level (after its fade
# and opening pans, when the hero takes a drag), at 9:16 and 9:20, for a look
# at the whole campaign's framing at once.
#
#   bash scripts/level_sheets.sh [OUT-DIR]      (default build/level-sheets)
#
# LF_BIN names the game binary (default build/release/bin/lanternfall);
# FIRST and LAST limit the levels; SIZES the window sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${LF_BIN:-build/release/bin/lanternfall}
out=${1:-build/level-sheets}
first=${FIRST:-1}
last=${LAST:-228}
sizes=${SIZES:-"540x960 540x1200"}
batch=38   # levels a run of the game; each run starts from a fresh store
command -v montage >/dev/null || { echo "level_sheets: ImageMagick's montage is missing" >&2; exit 2; }
[ -x "$bin" ] || { echo "level_sheets: no game binary at $bin (build it, or set LF_BIN)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for size in $sizes; do
  frames="$out/$size"
  mkdir -p "$frames"
  for ((start = first; start <= last; start += batch)); do
    end=$((start + batch - 1)); ((end > last)) && end=$last
    steps=()
    for ((n = start; n <= end; n++)); do
      steps+=("level:$n" "wait:6" "screenshot:$frames/$(printf 'Level%03d' "$n").png")
    done
    rm -rf "$data"/*
    "$bin" ui --scene GameScene --window "$size" --data-dir "$data" --seed 1 "${steps[@]}" >"$data/report.json" 2>"$data/log.txt" ||
      { echo "level_sheets: the game failed on levels $start-$end at $size (see its log)" >&2; cat "$data/log.txt" >&2; exit 1; }
    python3 - "$data/report.json" <<'PY' || { echo "level_sheets: some steps were refused" >&2; exit 1; }
import json, sys
r = json.load(open(sys.argv[1]))
sys.exit(1 if r["refused"] else 0)
PY
  done
  # One sheet per 40 levels, eight across, each frame labelled with its level.
  files=("$frames"/Level*.png)
  for ((i = 0; i < ${#files[@]}; i += 40)); do
    sheet="$out/sheet-$size-$(printf '%03d' $((i + first))).png"
    montage -label '%t' -pointsize 14 -tile 8x -geometry 216x+6+6 -background '#202028' -fill white \
      "${files[@]:i:40}" "$sheet"
    echo "$sheet"
  done
done
