#!/usr/bin/env bash
# The driving run from the command line: the gas pedal held from half a second in drives the
# car over the course to the flag at x = 400, which opens the jail scene with the win sounds;
# on the way props are knocked aside with their sounds and the coins picked up are stored.
# Pressing and releasing by hand does the same as a hold (the release comes after the jail
# scene has taken the pedal away, which is one error line of the input player).
source "$(dirname "$0")/lib.bash"

# t of the first trace line containing PATTERN.
time_of() { grep -F -- "$2" "$1" | head -1 | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p'; }

check_run() {
  local trace="$1"
  expect_line "$trace" '"ev":"scene","index":17,"name":"GamePlay"}'
  expect_line "$trace" '"ev":"scene","index":18,"name":"JailScene"}'
  local t
  t=$(time_of "$trace" '"name":"JailScene"')
  awk -v t="$t" 'BEGIN { exit !(t > 15 && t < 60) }' || fail "the jail scene within a minute of driving (at $t s)"
  expect_line "$trace" '"op":"PlayLoop3","clip":"winLevel"}'
  expect_line "$trace" '"op":"PlayEffect","clip":"woodhit"}'
  expect_line "$trace" '"op":"PlayEffect","clip":"drumhit"}'
  expect_line "$trace" '"op":"PlayEffect2","clip":"pothit"}'
  local coins
  coins=$(grep -F '"key":"Coins"' "$trace" | tail -1 | sed -n 's/.*"value":\([0-9]*\)}.*/\1/p')
  [ -n "$coins" ] && [ "$coins" -ge 400 ] || fail "coins picked up on the way are stored (last \"Coins\": ${coins:-none})"
  # No error lines (every reference the scripts follow is there), but for the release of a
  # pedal that left with its scene.
  grep -v 'no active target \\"Canvas/ButtonPanel/Gas\\"' "$trace" >"$trace.checked" || true
  expect_no_line "$trace.checked" '"level":"error"'
}

printf '# hold the gas pedal\nat 0.5 hold @Gas 70\n' >"$WORK/hold.txt"
"$GAME" --headless --scene GamePlay --input "$WORK/hold.txt" --seed 1 --data-dir "$WORK/d1" --trace "$WORK/hold.jsonl"
check_run "$WORK/hold.jsonl"

printf 'at 0.5 down Canvas/ButtonPanel/Gas\nat 70 up Canvas/ButtonPanel/Gas\n' >"$WORK/downup.txt"
"$GAME" --headless --scene GamePlay --input "$WORK/downup.txt" --seed 2 --data-dir "$WORK/d2" --trace "$WORK/downup.jsonl" 2>/dev/null
check_run "$WORK/downup.jsonl"

# Without the gas the car stays by the carrier: no jail scene in 10 s.
"$GAME" --headless --scene GamePlay --seconds 10 --data-dir "$WORK/d3" --trace "$WORK/idle.jsonl"
expect_no_line "$WORK/idle.jsonl" '"name":"JailScene"'
echo "drive run: ok"
