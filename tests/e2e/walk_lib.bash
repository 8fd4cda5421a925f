# The walk from the title to a mission and back out, shared by the walk_*.sh tests (source it
# after lib.bash).
#
# walk NAME VEHICLE_METHOD MISSION_METHOD INDEX PREFS [key|tap]
#   Writes PREFS (one JSON object, key -> integer) as the preference file of a new data folder,
#   taps play on the title, the vehicle and the mission, and then walks back out the way a
#   child would: with the back key (key, the default) or the back buttons (tap), from the
#   mission scene to mission selection, to vehicle selection, to the title, where the back key
#   opens the exit prompt and closes it again (tap: the exit button and the prompt's cross).
#   Checks the trace: the title, vehicle selection, the loading scene, mission selection, the
#   loading scene again, scene INDEX, then the way back (through the loading scene, except from
#   the helicopter, whose back leads straight to mission selection), the exit prompt shown and
#   hidden without quitting, and no error line on the way. The trace stays in $WORK/NAME.jsonl.
walk() {
  local name="$1" vehicle="$2" mission="$3" index="$4" prefs="$5" way="${6:-key}"
  local data="$WORK/$name.data" trace="$WORK/$name.jsonl" input="$WORK/$name.txt"
  mkdir -p "$data"
  printf '%s\n' "$prefs" >"$data/prefs.json"
  # Vehicle selection opens at 1.5 s, mission selection at 5.8 s, the mission at 8.3 s; back
  # from it at 9.5 reaches mission selection by 11.3, back from there vehicle selection by
  # 14.3, back from there the title at once.
  printf 'at 0.5 tap @forLevel\nat 2.0 tap @%s\nat 6.5 tap @%s\n' "$vehicle" "$mission" >"$input"
  local t
  for t in 9.5 12.5 15.0; do
    if [ "$way" = key ]; then
      printf 'at %s key escape down\nat %s key escape up\n' "$t" "$t" >>"$input"
    else
      printf 'at %s tap @forBack\n' "$t" >>"$input"
    fi
  done
  if [ "$way" = key ]; then
    printf 'at 16.0 key escape down\nat 16.1 key escape up\nat 17.0 key escape down\nat 17.1 key escape up\n' >>"$input"
  else
    printf 'at 16.0 tap Canvas/ExitButton\nat 17.0 tap Canvas/Prompts/Prompt/Board/NoButton\n' >>"$input"
  fi
  "$GAME" --headless --seed 1 --data-dir "$data" --input "$input" --seconds 18 --trace "$trace"
  local loaded back="7 5 7 1 0"
  [ "$index" = 14 ] && back="5 7 1 0"
  loaded=$(scenes "$trace")
  [ "$loaded" = "0 1 7 5 7 $index $back " ] || fail "$name: scenes $loaded, expected 0 1 7 5 7 $index $back"
  # On the title at last: the exit prompt asks (with its interstitial request) and goes again.
  # (One awk over the file: an early-quitting pipe would end its writer with SIGPIPE, which
  # pipefail reports as a failure now and then.)
  awk '/"ev":"scene","index":0/ { asked = 0 } /"ev":"ad","op":"ShowInterstitial1"/ { asked = 1 }
       END { exit !asked }' "$trace" ||
    fail "$name: the exit prompt opens on the title (with its interstitial)"
  expect_no_line "$trace" '"ev":"quit"'
  expect_no_line "$trace" '"level":"error"'
  echo "walk $name ($way): ok"
}
