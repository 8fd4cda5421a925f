#!/usr/bin/env bash
# A plan that the game cannot let finish ends the run: the step that waits past its limit is
# named (plan file, line, what it waited for) on stderr and in the trace, and the exit code is
# 3, instead of the player waiting for ever. A bad plan is refused before the game starts.
source "$(dirname "$0")/lib.bash"
SRC="$(cd "$(dirname "$0")/../.." && pwd)/assets"

# stuck CODE TEXT WHAT ARGS...: the run exits with CODE and one stderr line holding TEXT.
stuck() {
  local want="$1" text="$2" what="$3"; shift 3
  set +e
  timeout 60 "$GAME" --headless --data-dir "$WORK/d" --trace "$WORK/t.jsonl" "$@" 2>"$WORK/err"; rc=$?
  set -e
  [ $rc -eq "$want" ] || { head -c 2000 "$WORK/err" >&2; fail "$what: exit code $want (got $rc)"; }
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || { head -c 2000 "$WORK/err" >&2; fail "$what: one line on stderr"; }
  grep -qF -- "$text" "$WORK/err" || { cat "$WORK/err" >&2; fail "$what: naming the step"; }
}

# An object that never shows: the run ends at the limit the line gives.
printf 'scene MainMenu settle 0.5\ntap "No Such Button" within 2\n' >"$WORK/never.plan"
stuck 3 'never.plan:2: the step waited more than 2 s for "No Such Button" to tap' "a target that never shows" \
  --autoplay "$WORK/never.plan"
expect_line "$WORK/t.jsonl" 'never.plan:2: the step waited more than 2 s'
last=$(tail -1 "$WORK/t.jsonl" | grep -o '"t":[0-9.]*' | cut -d: -f2)
awk -v t="$last" 'BEGIN { exit !(t >= 2.5 && t < 3.5) }' || fail "the run ends at the limit, not at $last s"

# A car wash made impossible by its scene (far more water than the pump can give): the
# wash never ends, so the wait for the title is the step that fails.
cp -r "$SRC" "$WORK/assets"
sed -i 's/"water": 17,/"water": 65536,/' "$WORK/assets/scenes/Washing.json"
grep -q '"water": 65536' "$WORK/assets/scenes/Washing.json" || fail "the wash scene holds no water count to change"
printf '%s\n' "scene Washing settle 0.5" "drag-over soap with Canvas/Sabun" "drag-over bubble with Canvas/WaterPump" \
  "scene MainMenu within 20" >"$WORK/wash.plan"
RESCUE_TOWN_ASSETS="$WORK/assets" stuck 3 'wash.plan:4: the step waited more than 20 s for the scene "MainMenu"' \
  "an impossible wash" --scene Washing --autoplay "$WORK/wash.plan"
expect_line "$WORK/t.jsonl" '"text":"CompleteSoap"'

# The shipped mission's own plan meets the same wash with its default limits.
mkdir -p "$WORK/d" && echo '{"PoliceCarUnlock": 1}' >"$WORK/d/prefs.json"
RESCUE_TOWN_ASSETS="$WORK/assets" stuck 3 'bank.plan:26: the step waited more than 90 s for the scene "MainMenu"' \
  "the bank's player on an impossible wash" --seed 3 --autoplay bank

# A bad plan: refused before the game starts, every bad line named by file and line.
printf 'scene MainMenu\ntap\nrub Canvas/Sabun\n' >"$WORK/bad.plan"
set +e
"$GAME" --headless --data-dir "$WORK/d" --autoplay "$WORK/bad.plan" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "a bad plan exits 2 (got $rc)"
grep -qF 'bad.plan:2: tap needs a target' "$WORK/err" || { cat "$WORK/err" >&2; fail "the bad plan's line 2 is named"; }
grep -qF 'bad.plan:3: unknown step "rub"' "$WORK/err" || { cat "$WORK/err" >&2; fail "the bad plan's line 3 is named"; }
echo "autoplay limit: ok"
