#!/usr/bin/env bash
# The game starts on its title scene, plays the title sounds after half a second, keeps the
# game's first-run marker, and stops when asked.
source "$(dirname "$0")/lib.bash"

"$GAME" --headless --seconds 2 --seed 3 --data-dir "$WORK/data" --trace "$WORK/trace.jsonl"
t="$WORK/trace.jsonl"
expect_line "$t" '{"t":0.000,"ev":"scene","index":0,"name":"MainMenu"}'
expect_line "$t" '"ev":"sound","source":"effectSource","op":"PlayEffect","clip":"policeSiren"}'
expect_line "$t" '"ev":"sound","source":"effectSource","op":"PlayEffect","clip":"carSkid"}'
expect_line "$t" '"ev":"pref","key":"A1","value":1}'
grep -F '"clip":"policeSiren"' "$t" | grep -F '"t":0.517' >/dev/null || fail "the title sounds play on the first frame after 0.5 s"
expect_no_line "$t" '"t":2.017'
grep -q '"A1": *1' "$WORK/data/prefs.json" || fail "the preference store is on disk"
echo "title run: ok"
