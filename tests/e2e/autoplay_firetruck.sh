#!/usr/bin/env bash
# The built-in player on the fire truck's missions, from the title to where each finish
# leads, by taps and holds only, in one run: the office opens only once the house fire is
# done, so the office's player puts the house out first on a fresh install (back to mission
# selection, the office unlocked) and then the office, the second finish of the launch,
# which unlocks the police car and leads to vehicle selection. The trace shows each finish
# and where it led; the pictures of both missions' moments are saved and not blank.
source "$(dirname "$0")/lib.bash"

play() {
  local name="$1" data="$WORK/$1.data"
  mkdir -p "$data"
  "$GAME" --headless --seed 3 --autoplay "$name" --data-dir "$data" --trace "$WORK/$name.jsonl" \
    --screenshot "$WORK/$name.png"
  expect_no_line "$WORK/$name.jsonl" '"level":"error"'
}

play office
s=$(scenes "$WORK/office.jsonl")
[ "$s" = "0 1 7 5 7 6 7 5 7 6 7 1 " ] || fail "scenes $s"
f=$(prefs_by_scene "$WORK/office.jsonl" 'HouseComplete|PoliceCarUnlock')
[ "$f" = "6:HouseComplete=1 6:HouseComplete=1 6:PoliceCarUnlock=1 " ] || fail "the finishes wrote $f"

for m in house office; do
  for moment in opening drive floor1 floor2 floor3 celebration; do check_picture "$WORK/office-$m-$moment.png"; done
done
echo "autoplay house and office: ok"
