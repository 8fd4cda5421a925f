#!/usr/bin/env bash
# The built-in player on the boat's river clean-up, from the title through the menus, the sad
# river, the picking and the sorting to the vehicle selection, by taps and drags only, from a
# data folder with the boat and the clean-up unlocked: the sad river opens the picking by
# itself, every piece of rubbish is tapped (the boat comes and nets it), the loading scene
# opens the sorting, every piece is dragged into the basket of its kind, and the sixteenth
# unlocks the helicopter, once. The pictures of each scene's moments are saved and not blank.
source "$(dirname "$0")/lib.bash"

data="$WORK/clean.data"
trace="$WORK/clean.jsonl"
mkdir -p "$data"
echo '{"lockOpen": 1, "CleanOpen": 1}' >"$data/prefs.json"
"$GAME" --headless --seed 3 --autoplay clean --data-dir "$data" --trace "$trace" --screenshot "$WORK/clean.png"
expect_no_line "$trace" '"level":"error"'

s=$(scenes "$trace")
[ "$s" = "0 1 7 5 7 11 12 7 13 7 1 " ] || fail "scenes $s"

heli=$(prefs_by_scene "$trace" 'HeliUnlock')
[ "$heli" = "13:HeliUnlock=1 " ] || fail "the sorting wrote $heli"
[ "$(grep -c '"clip":"trashtap"' "$trace")" = 17 ] || fail "not every piece of the river was tapped once"
[ "$(grep -c '"clip":"baskitSound"' "$trace")" = 16 ] || fail "not every piece went into its basket once"

for moment in sad-river sad-wave picking-start picking-scoop picking-net picking-clean sorting-start sorting-half \
              sorting-done vehicles; do
  check_picture "$WORK/clean-$moment.png"
done
echo "autoplay clean: ok"
