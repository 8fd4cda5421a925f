#!/usr/bin/env bash
# The built-in player on the helicopter's missions, from the title through the menus, by taps
# and holds only, from a data folder with the helicopter unlocked: the fire mission lands and
# writes "heliSaveBoy" once, then leads through the loading scene to the missions; the rescue
# player flies the fire mission first, then the rescue, whose landing (the launch's second)
# leads to the vehicle selection. The pictures of each intro, the flights, the tasks and the
# landings are saved and not blank.
source "$(dirname "$0")/lib.bash"

for plan in heli-fire heli-rescue; do
  data="$WORK/$plan.data"
  trace="$WORK/$plan.jsonl"
  mkdir -p "$data"
  echo '{"HeliUnlock": 1}' >"$data/prefs.json"
  "$GAME" --headless --seed 5 --autoplay "$plan" --data-dir "$data" --trace "$trace" --screenshot "$WORK/$plan.png"
  expect_no_line "$trace" '"level":"error"'
  progress=$(prefs_by_scene "$trace" 'heliSaveBoy')
  [ "$progress" = "14:heliSaveBoy=1 " ] || fail "$plan: the landings wrote $progress"
  expect_line "$trace" '"clip":"heliWaterSplash"'
  expect_line "$trace" '"clip":"yay"'
done

s=$(scenes "$WORK/heli-fire.jsonl")
[ "$s" = "0 1 7 5 7 14 7 5 " ] || fail "fire: scenes $s"
s=$(scenes "$WORK/heli-rescue.jsonl")
[ "$s" = "0 1 7 5 7 14 7 5 7 14 7 1 " ] || fail "rescue: scenes $s"
expect_line "$WORK/heli-rescue.jsonl" '"clip":"ladder"'

for moment in house fighter inside take-off lift-off flight task spraying flight-back landing party missions; do
  check_picture "$WORK/heli-fire-$moment.png"
done
for moment in roof rescue-take-off man ladder rescue-landed vehicles; do check_picture "$WORK/heli-rescue-$moment.png"; done
echo "autoplay heli: ok"
