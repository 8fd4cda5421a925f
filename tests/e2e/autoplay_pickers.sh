#!/usr/bin/env bash
# The built-in player on the workshop drive's pickers, from the workshop hub by taps only, on a
# fresh install: the hub's driving card opens the car picker, the yellow car pulses and the
# loading scene opens the level picker, whose first road pulses and asks for its course. Until
# the courses are in the game the level picker stays, with one log line naming the course;
# with them, the course opens. The pictures of the hub, the car picker (before and during the
# pulse) and the level picker (before and during the pulse) are saved and not blank.
source "$(dirname "$0")/lib.bash"

data="$WORK/pickers.data"
trace="$WORK/pickers.jsonl"
mkdir -p "$data"
"$GAME" --headless --seed 5 --scene ModeSelection --autoplay workshop-drive --data-dir "$data" --trace "$trace" \
  --screenshot "$WORK/pickers.png"

s=$(scenes "$trace")
course=$(grep -o '"ev":"scene","index":[0-9]*,"name":"Course01"' "$trace" || true)
if [ -n "$course" ]; then
  [ "$s" = "15 3 7 2 21 " ] || fail "scenes $s"
  expect_no_line "$trace" '"level":"error"'
else
  [ "$s" = "15 3 7 2 " ] || fail "scenes $s"
  errors=$(grep -F '"level":"error"' "$trace" || true)
  [ "$errors" = "$(grep -F 'Scene \"Course01\" is not in the build list' "$trace")" ] || fail "errors: $errors"
  [ "$(echo "$errors" | wc -l)" = 1 ] || fail "the course asked for more than once: $errors"
fi

# The hub said its line, and each picker its own, once each; the first visit's hands were shown.
for line in workshopHub pickCar pickLevel; do
  [ "$(grep -cF "\"clip\":\"$line\"" "$trace")" = 1 ] || fail "the line $line"
done
progress=$(prefs_by_scene "$trace" 'workshopHand|carPickerHand|levelPickerHand|SunsetMode|NightMode')
[ "$progress" = "15:SunsetMode=1 15:NightMode=1 15:workshopHand=1 3:carPickerHand=1 2:levelPickerHand=1 " ] ||
  fail "the visits wrote $progress"

for moment in hub cars car-chosen levels level-chosen; do check_picture "$WORK/pickers-$moment.png"; done
echo "autoplay pickers: ok"
