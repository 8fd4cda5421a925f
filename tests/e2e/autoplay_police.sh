#!/usr/bin/env bash
# The built-in player on the police car's chases, from the title through the menus to the
# jail, by taps and holds only: the bank with the police car unlocked, the jewellery shop
# with the bank done. In each the first thief is tapped by the car and every thief of the
# road on the way, so the whole card row fills; the jail then records the chase ("lockOpen",
# and "BankComplete" after the bank). The pictures of each robbery, the first catch, the
# chase and the jail are saved and not blank.
source "$(dirname "$0")/lib.bash"

slots=$(grep -o '"cardSlots": *[0-9]*' "$(dirname "$0")/../../assets/police_cards.json" | grep -o '[0-9]*$')

play() {
  local name="$1" prefs="$2" data="$WORK/$1.data"
  mkdir -p "$data"
  echo "$prefs" >"$data/prefs.json"
  "$GAME" --headless --seed 3 --autoplay "$name" --data-dir "$data" --trace "$WORK/$name.jsonl" \
    --screenshot "$WORK/$name.png"
  expect_no_line "$WORK/$name.jsonl" '"level":"error"'
  local s
  s=$(grep -o '"ev":"scene","index":[0-9]*' "$WORK/$name.jsonl" | sed 's/.*://' | tr '\n' ' ')
  [ "$s" = "0 1 7 5 7 4 18 " ] || fail "$name: scenes $s"
  local caught
  caught=$(grep -c '"clip":"tapDino"' "$WORK/$name.jsonl")
  [ "$caught" = "$slots" ] || fail "$name: $caught thieves caught, $slots cards"
  expect_line "$WORK/$name.jsonl" '"ev":"pref","key":"lockOpen","value":1}'
}

check_picture() {
  [ -s "$1" ] || fail "no picture $1"
  [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = "PNG" ] || fail "$1 is no PNG"
  local bytes
  bytes=$(wc -c <"$1")
  [ "$bytes" -gt 60000 ] || fail "$1 looks blank ($bytes bytes)"
}

play bank '{"PoliceCarUnlock": 1}'
expect_line "$WORK/bank.jsonl" '"ev":"pref","key":"BankComplete","value":1}'
play jewel '{"PoliceCarUnlock": 1, "BankComplete": 1}'
expect_line "$WORK/jewel.jsonl" '"clip":"diamondpick"'
for m in bank jewel; do
  for moment in robbery first-thief chase jail; do check_picture "$WORK/$m-$m-$moment.png"; done
done
echo "autoplay bank and jewel: ok"
