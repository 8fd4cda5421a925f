#!/usr/bin/env bash
# The built-in player on the pony rescue, from the title through the menus, the opening and
# the rescue back to the mission selection, by taps and holds only, from a data folder with
# the boat unlocked: the opening opens the rescue directly, the rescue writes "CleanOpen" once
# and leads through the loading scene to the missions. The pictures of the opening's sail,
# impact, fall and picture and of the rescue's river, arrival, loop, pull and the pony in the
# boat are saved and not blank.
source "$(dirname "$0")/lib.bash"

data="$WORK/pony.data"
trace="$WORK/pony.jsonl"
mkdir -p "$data"
echo '{"lockOpen": 1}' >"$data/prefs.json"
"$GAME" --headless --seed 3 --autoplay pony --data-dir "$data" --trace "$trace" --screenshot "$WORK/pony.png"
expect_no_line "$trace" '"level":"error"'

s=$(scenes "$trace")
[ "$s" = "0 1 7 5 7 9 10 7 5 " ] || fail "scenes $s"

progress=$(prefs_by_scene "$trace" 'CleanOpen')
[ "$progress" = "10:CleanOpen=1 " ] || fail "the rescue wrote $progress"
expect_line "$trace" '"clip":"poolSound"'
expect_line "$trace" '"clip":"confetWin"'
# The missions the rescue leads to show the clean-up open, with its hand the first time.
expect_line "$trace" '"ev":"pref","key":"cleaningHand","value":1}'

for moment in sail impact fall picture river arrived loop pull saved missions; do check_picture "$WORK/pony-$moment.png"; done
echo "autoplay pony: ok"
