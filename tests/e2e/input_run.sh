#!/usr/bin/env bash
# Scripted input on the title: a tap on the play button's target opens vehicle selection one
# second later; a run without --seconds ends 1 s after the script; a missing target is one
# error line and the run goes on; a bad script is refused before the game starts, and so is
# an endless one; a byte-order mark is skipped.
source "$(dirname "$0")/lib.bash"

# t of the first trace line containing PATTERN.
time_of() { grep -F -- "$2" "$1" | head -1 | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p'; }

for target in '@forLevel' '$particleControl.play' 'Canvas/PlayButton'; do
  printf '# the big play button\nat 1.0 tap %s\n' "$target" >"$WORK/play.txt"
  "$GAME" --headless --input "$WORK/play.txt" --seed 1 --data-dir "$WORK/d" --trace "$WORK/t.jsonl"
  expect_line "$WORK/t.jsonl" '"ev":"sound","source":"effectSource3","op":"PlayEffect3","clip":"buttonClicked"}'
  expect_line "$WORK/t.jsonl" '"ev":"scene","index":1,"name":"VehicleSelection"}'
  t=$(time_of "$WORK/t.jsonl" '"ev":"scene","index":1')
  awk -v t="$t" 'BEGIN { exit !(t >= 1.95 && t <= 2.1) }' || fail "$target: vehicle selection at about 2.0 s (got $t)"
  last=$(tail -1 "$WORK/t.jsonl" | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p')
  awk -v t="$last" 'BEGIN { exit !(t <= 2.05) }' || fail "$target: the run stops 1 s after the script's end (last line at $last)"
done

# --seconds still bounds the run: the load after the tap never comes.
"$GAME" --headless --input "$WORK/play.txt" --seconds 1.5 --data-dir "$WORK/d" --trace "$WORK/short.jsonl"
expect_line "$WORK/short.jsonl" '"clip":"buttonClicked"}'
expect_no_line "$WORK/short.jsonl" '"ev":"scene","index":1'

# A target that is not there: one error line in the trace, and the next command still runs.
printf 'at 0.5 tap @forHouse\nat 1.0 tap @forLevel\n' >"$WORK/missing.txt"
"$GAME" --headless --input "$WORK/missing.txt" --data-dir "$WORK/d" --trace "$WORK/m.jsonl" 2>"$WORK/err"
expect_line "$WORK/m.jsonl" '"ev":"log","text":"input line 1: no active target \"@forHouse\"","level":"error"}'
[ "$(grep -c 'no active target' "$WORK/m.jsonl")" -eq 1 ] || fail "one line for the missing target"
expect_line "$WORK/m.jsonl" '"ev":"scene","index":1,"name":"VehicleSelection"}'

# A bad line: refused with the file and line before the game starts, exit code 2.
printf 'at 1.0 tap @forLevel\n\nat 0.5 tap Canvas/PlayButton\n' >"$WORK/bad.txt"
set +e
"$GAME" --headless --input "$WORK/bad.txt" --data-dir "$WORK/d" --trace "$WORK/bad.jsonl" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "a bad input script exits 2 (got $rc)"
grep -qF "$WORK/bad.txt:3: " "$WORK/err" || { cat "$WORK/err" >&2; fail "the error names the file and line 3"; }
grep -q "goes back" "$WORK/err" || fail "and says why"
[ ! -e "$WORK/bad.jsonl" ] || fail "the game did not start"
set +e
"$GAME" --headless --input "$WORK/none.txt" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] && grep -q "cannot read" "$WORK/err" || fail "a missing input file exits 2 and says so"
# A stream without end is refused at the size limit with the file and line, not read on.
set +e
timeout 60 "$GAME" --headless --input /dev/zero --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "--input /dev/zero exits 2 (got $rc)"
grep -qF "/dev/zero:1: the input script goes on past 1048576 bytes" "$WORK/err" || { cat "$WORK/err" >&2; fail "and names the file, line and limit"; }

# A byte-order mark before the first line is no part of it; a screen point is a target.
printf '\xEF\xBB\xBFat 1.0 tap 0.5,0.4\n' >"$WORK/bom.txt"
"$GAME" --headless --input "$WORK/bom.txt" --data-dir "$WORK/d" --trace "$WORK/bom.jsonl"
expect_line "$WORK/bom.jsonl" '"ev":"scene","index":1,"name":"VehicleSelection"}'
echo "input run: ok"
