#!/usr/bin/env bash
# The built-in player on the vehicle assembly, for both cars (a data folder whose "SelectedCar"
# is 0, the yellow car, or 1, the blue one): started in the assembly, it drags every part of
# the tray onto its outline by the pointer; each snaps in with a cheer, the last completes the
# car ("Complete", the win sound, the praise) and the drive opens 4 s later. No error line;
# the pictures of the tray, the half-built car and the complete car are saved and not blank,
# and the two cars' complete pictures differ.
source "$(dirname "$0")/lib.bash"

for car in 0 1; do
  data="$WORK/assembly$car.data"
  trace="$WORK/assembly$car.jsonl"
  mkdir -p "$data"
  echo "{\"SelectedCar\": $car}" >"$data/prefs.json"
  "$GAME" --headless --seed 5 --scene Assembly --autoplay assembly --data-dir "$data" --trace "$trace" \
    --screenshot "$WORK/car$car.png"
  expect_no_line "$trace" '"level":"error"'

  s=$(scenes "$trace")
  [ "$s" = "16 17 " ] || fail "car $car: scenes $s"
  cheers=$(grep -c '"op":"PlayEffectRandom"' "$trace" || true)
  [ "$cheers" = 7 ] || fail "car $car: $cheers cheers for seven parts"
  [ "$(grep -c '"text":"Complete"' "$trace")" = 1 ] || fail "car $car: not completed once"
  expect_line "$trace" '"op":"PlayEffect","clip":"winLevel"'
  expect_line "$trace" '"clip":"assemblyHowTo"'
  expect_line "$trace" '"clip":"assemblyDone"'
  for moment in parts half complete; do check_picture "$WORK/car$car-$moment.png"; done
done
if cmp -s "$WORK/car0-complete.png" "$WORK/car1-complete.png"; then fail "the yellow and the blue car look the same"; fi
echo "autoplay assembly: ok"
