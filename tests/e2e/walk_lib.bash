# The walk from the title to a mission, shared by the walk_*.sh tests (source it after lib.bash).
#
# walk NAME VEHICLE_METHOD MISSION_METHOD INDEX PREFS
#   Writes PREFS (one JSON object, key -> integer) as the preference file of a new data folder,
#   taps play on the title, the vehicle and the mission, and checks the trace: the title, vehicle
#   selection, the loading scene, mission selection, the loading scene again, then scene INDEX,
#   and no error line on the way. The trace stays in $WORK/NAME.jsonl for further checks.
walk() {
  local name="$1" vehicle="$2" mission="$3" index="$4" prefs="$5"
  local data="$WORK/$name.data" trace="$WORK/$name.jsonl" input="$WORK/$name.txt"
  mkdir -p "$data"
  printf '%s\n' "$prefs" >"$data/prefs.json"
  # Vehicle selection opens at 1.5 s, mission selection at 5.8 s, the mission at 8.3 s.
  printf 'at 0.5 tap @forLevel\nat 2.0 tap @%s\nat 6.5 tap @%s\n' "$vehicle" "$mission" >"$input"
  "$GAME" --headless --seed 1 --data-dir "$data" --input "$input" --seconds 9 --trace "$trace"
  local scenes
  scenes=$(grep -o '"ev":"scene","index":[0-9]*' "$trace" | sed 's/.*://' | tr '\n' ' ')
  [ "$scenes" = "0 1 7 5 7 $index " ] || fail "$name: scenes $scenes, expected 0 1 7 5 7 $index"
  expect_no_line "$trace" '"level":"error"'
  echo "walk $name: ok"
}
