#!/usr/bin/env bash
# The command line: help, bad options, unknown scenes, no display for the window, starting scenes.
source "$(dirname "$0")/lib.bash"

help="$("$GAME" --help)"
grep -q -- "--headless" <<<"$help" || fail "--help lists the options"
grep -q -- "--input FILE" <<<"$help" || fail "--help lists --input"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" --frames 1 2>"$WORK/err"; rc=$?
set -e
[ $rc -ne 0 ] || fail "without a display the windowed program says so and fails"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "one line about the display"
grep -q "no display" "$WORK/err" || fail "it names the missing display"
grep -q -- "--headless" "$WORK/err" || fail "and it shows how to run headless"

for bad in "--frames x" "--seconds -1" "--bogus" "--scene" "--seed 1.5" "--input" \
  "--scene 2147483648" "--scene -1" "--scene 99999999999999999999" "--scene 7x" "--scene 99"; do
  set +e
  # shellcheck disable=SC2086
  "$GAME" --headless $bad --frames 1 --data-dir "$WORK/d" --trace "$WORK/refused" 2>"$WORK/err"; rc=$?
  set -e
  [ $rc -eq 2 ] || fail "\"$bad\" is refused with exit code 2 (got $rc)"
  grep -q "rescue-town:" "$WORK/err" || fail "\"$bad\" gets a message"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || { cat "$WORK/err" >&2; fail "\"$bad\" gets one line"; }
  if [ -s "$WORK/refused" ] && grep -q '"ev":"scene"' "$WORK/refused"; then fail "\"$bad\" starts no scene"; fi
  rm -f "$WORK/refused"
done

set +e
"$GAME" --headless --scene NoSuchScene --frames 1 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "an unknown start scene is refused"
grep -q "NoSuchScene" "$WORK/err" || fail "and named"

"$GAME" --headless --scene 7 --frames 3 --data-dir "$WORK/d" --trace "$WORK/t1"
expect_line "$WORK/t1" '"ev":"scene","index":7,"name":"Loading"}'
"$GAME" --headless --scene JailScene --frames 3 --data-dir "$WORK/d" --trace "$WORK/t2"
expect_line "$WORK/t2" '"ev":"scene","index":18,"name":"JailScene"}'
[ "$(wc -l <"$WORK/t2")" -ge 1 ] || fail "trace written"
# A file that cannot be written whole is one line and a non-zero exit, not a silent 0 bytes.
if [ -w /dev/full ]; then
  for out in "--trace /dev/full" "--screenshot /dev/full"; do
    set +e
    # shellcheck disable=SC2086
    "$GAME" --headless --frames 2 --data-dir "$WORK/d" $out 2>"$WORK/err"; rc=$?
    set -e
    [ $rc -ne 0 ] || fail "\"$out\" on a full disk fails"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || { cat "$WORK/err" >&2; fail "\"$out\" on a full disk is one line"; }
    grep -q "No space left on device" "$WORK/err" || { cat "$WORK/err" >&2; fail "\"$out\" says why"; }
  done
fi

# Trace lines are on the file while the game runs: a run killed mid-way leaves them.
"$GAME" --headless --frames 100000 --data-dir "$WORK/d" --trace "$WORK/live" 2>/dev/null &
pid=$!
for _ in $(seq 100); do
  grep -q '"ev":"scene"' "$WORK/live" 2>/dev/null && break
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
expect_line "$WORK/live" '"ev":"scene","index":0,"name":"MainMenu"}'

# A preference file nested far too deep is moved aside with one line; the game starts.
mkdir -p "$WORK/deep"
python3 -c 'print("{\"Volume\": " + "[" * 50000 + "]" * 50000 + "}")' >"$WORK/deep/prefs.json"
"$GAME" --headless --frames 2 --data-dir "$WORK/deep" --trace "$WORK/t3" 2>"$WORK/err"
grep -q "Moved it to $WORK/deep/prefs.json.bad-1" "$WORK/err" || { cat "$WORK/err" >&2; fail "the deep file is moved aside"; }
expect_line "$WORK/t3" '"ev":"scene","index":0,"name":"MainMenu"}'

# A second copy on a data folder that another holds: one line, it plays on, it saves nothing.
mkdir -p "$WORK/shared"
echo '{"Volume": 0, "IsFirstTime": 1}' >"$WORK/shared/prefs.json"
flock "$WORK/shared" "$GAME" --headless --frames 2 --data-dir "$WORK/shared" --trace "$WORK/t4" 2>"$WORK/err"
grep -q "already running" "$WORK/err" || { cat "$WORK/err" >&2; fail "the second copy says another is running"; }
[ "$(grep -c "already running" "$WORK/err")" -eq 1 ] || fail "once"
expect_line "$WORK/t4" '"ev":"scene","index":0,"name":"MainMenu"}'
[ "$(cat "$WORK/shared/prefs.json")" = '{"Volume": 0, "IsFirstTime": 1}' ] || fail "the held folder's file is left alone"
echo "command line: ok"
