#!/usr/bin/env bash
# The built-in player on the police car's chases, from the title through the menus, the chase,
# the jail and the car wash back to the title, by taps, holds and drags only, in one run from
# a data folder with the police car unlocked: the jewellery shop opens only once a bank chase
# has reached the jail, so the jewellery player chases the bank robber first and then the
# jewellery thief. In each chase the first thief is tapped by the car and every thief of the
# road on the way, so the whole card row fills; the jail records the chase ("lockOpen" after
# each, "BankComplete" after the bank's only); the wash foams and rinses the car and ends in
# the title. The pictures of each robbery, the first catch, the chase, the jail and the wash
# are saved and not blank.
source "$(dirname "$0")/lib.bash"

slots=$(grep -o '"cardSlots": *[0-9]*' "$(dirname "$0")/../../assets/police_cards.json" | grep -o '[0-9]*$')

data="$WORK/jewel.data"
trace="$WORK/jewel.jsonl"
mkdir -p "$data"
echo '{"PoliceCarUnlock": 1}' >"$data/prefs.json"
"$GAME" --headless --seed 3 --autoplay jewel --data-dir "$data" --trace "$trace" --screenshot "$WORK/police.png"
expect_no_line "$trace" '"level":"error"'

s=$(scenes "$trace")
[ "$s" = "0 1 7 5 7 4 18 19 0 1 7 5 7 4 18 19 0 " ] || fail "scenes $s"

# The progress written in each visit.
progress=$(prefs_by_scene "$trace" 'BankComplete|lockOpen')
[ "$progress" = "18:lockOpen=1 18:BankComplete=1 18:lockOpen=1 " ] || fail "the jail wrote $progress"

caught=$(grep -c '"clip":"tapDino"' "$trace")
[ "$caught" = "$((2 * slots))" ] || fail "$caught thieves caught, $slots cards a chase"
expect_line "$trace" '"clip":"diamondpick"'
[ "$(grep -c '"text":"CompleteSoap"' "$trace")" = 2 ] || fail "the soap step did not end in each wash"
[ "$(grep -c '"text":"Completewater"' "$trace")" = 2 ] || fail "the shower step did not end in each wash"

for m in bank jewel; do
  for moment in robbery first-thief chase jail wash; do check_picture "$WORK/police-$m-$moment.png"; done
done
echo "autoplay bank and jewel: ok"
