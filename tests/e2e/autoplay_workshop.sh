#!/usr/bin/env bash
# The built-in player on the whole workshop from a fresh data folder, in one launch: the
# title's workshop button, the hub, the truck wash, the shadow puzzle and back to the hub,
# the assembly and its drive to the jail and the title, then the hub, the car and level
# pickers and the first course to the jail and the title. Each workshop scene comes in its
# order, no error line, and the pictures of every workshop scene are saved and not blank.
source "$(dirname "$0")/lib.bash"

data="$WORK/workshop.data"
trace="$WORK/workshop.jsonl"
mkdir -p "$data"
"$GAME" --headless --seed 7 --autoplay workshop --data-dir "$data" --trace "$trace" --screenshot "$WORK/w.png"
expect_no_line "$trace" '"level":"error"'

s=$(scenes "$trace")
# title, hub, wash, puzzle, hub, assembly, drive, jail, title, hub, car picker, loading,
# level picker, course, jail, title
[ "$s" = "0 15 8 20 15 16 17 18 0 15 3 7 2 21 18 0 " ] || fail "scenes $s"
expect_line "$trace" '"text":"completed  load next scene"'
[ "$(grep -c '"text":"Complete"' "$trace")" = 1 ] || fail "the assembly did not complete once"
# The drives wrote no police unlock.
progress=$(prefs_by_scene "$trace" 'BankComplete|lockOpen')
[ -z "$progress" ] || fail "a workshop drive wrote $progress"
for moment in title-start hub arrival foaming brushing leaving puzzle half celebration hub-again \
  parts complete assembly-drive cars car-chosen levels level-chosen course-drive start road jail title; do
  check_picture "$WORK/w-$moment.png"
done
echo "autoplay workshop: ok"
