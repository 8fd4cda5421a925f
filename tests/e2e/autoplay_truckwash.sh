#!/usr/bin/env bash
# The built-in player on the workshop's truck wash, started in the wash (the hub's step of
# workshop-wash.plan is left out): it drags the foam sprayer over the truck, waits for the
# brush and drags it across the truck twice, by the pointer only, and the clean truck's
# departure opens the shadow puzzle, once. Every loop the tools start is stopped, the three
# spoken lines play once each, and the pictures of the arrival, the foaming, the brushing and
# the clean truck are saved and not blank.
source "$(dirname "$0")/lib.bash"

trace="$WORK/wash.jsonl"
"$GAME" --headless --seed 3 --scene TruckWash --autoplay truckwash --trace "$trace" --screenshot "$WORK/wash.png"
expect_no_line "$trace" '"level":"error"'

s=$(scenes "$trace")
[ "$s" = "8 20 " ] || fail "scenes $s"
expect_line "$trace" '"text":"completed  load next scene"'

loops=$(grep -c '"op":"PlayLoop"' "$trace")
[ "$loops" -ge 3 ] || fail "the tools started $loops loops"
# After every loop started, a stop follows before the next start and before the puzzle.
order=$(grep -o '"op":"PlayLoop"\|"op":"StopLoop"\|"ev":"scene","index":20' "$trace" | tr -d '"' | tr '\n' ' ')
echo "$order" | grep -q 'op:PlayLoop op:PlayLoop' && fail "a loop started over one still sounding: $order"
echo "$order" | grep -q 'op:PlayLoop ev:scene' && fail "a loop sounded into the puzzle: $order"
for clip in washFoam washBrush washDone; do
  [ "$(grep -c "\"clip\":\"$clip\"" "$trace")" = 1 ] || fail "the line $clip did not play once"
done

for moment in arrival foaming brushing leaving; do check_picture "$WORK/wash-$moment.png"; done
echo "autoplay truckwash: ok"
