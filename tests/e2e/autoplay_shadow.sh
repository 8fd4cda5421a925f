#!/usr/bin/env bash
# The built-in player on the workshop's shadow puzzle, started in the puzzle: every piece of
# the tray dragged onto its outline by the pointer, the truck's celebration, and the way back
# to the workshop hub by itself. The trace shows the puzzle and then the hub, each piece's
# snap, the celebration's sounds and no error; the pictures of the puzzle, of it half done
# and of the celebration are saved and not blank.
source "$(dirname "$0")/lib.bash"

trace="$WORK/shadow.jsonl"
"$GAME" --headless --seed 3 --scene s --autoplay workshop-shadow --data-dir "$WORK/data" --trace "$trace" \
  --screenshot "$WORK/shadow.png"
expect_no_line "$trace" '"level":"error"'

s=$(scenes "$trace")
[ "$s" = "20 15 " ] || fail "scenes $s"

drops=$(grep -c '"clip":"drop"' "$trace" || true)
[ "$drops" = 5 ] || fail "$drops snaps, not 5"
expect_line "$trace" '"clip":"winLevel"'
expect_line "$trace" '"clip":"shadowDone"'
expect_line "$trace" '"clip":"shadowStart"'

for moment in puzzle half celebration; do check_picture "$WORK/shadow-$moment.png"; done
echo "autoplay shadow: ok"
