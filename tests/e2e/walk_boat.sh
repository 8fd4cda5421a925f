#!/usr/bin/env bash
# From the title to the boat's missions: the pony rescue (scene 9) once the boat is unlocked,
# the river clean-up (scene 11) once the pony is rescued.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/walk_lib.bash"

walk pony forBoat forPony 9 '{"lockOpen": 1}'
expect_line "$WORK/pony.jsonl" '"ev":"pref","key":"rescueHand","value":1}'
walk clean forBoat forClean 11 '{"lockOpen": 1, "CleanOpen": 1}' tap
