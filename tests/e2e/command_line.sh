#!/usr/bin/env bash
# The command line: help, bad options, unknown scenes, no display for the window, starting scenes.
source "$(dirname "$0")/lib.bash"

"$GAME" --help | grep -q -- "--headless" || fail "--help lists the options"
"$GAME" --help | grep -q -- "--input FILE" || fail "--help lists --input"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" --frames 1 2>"$WORK/err"; rc=$?
set -e
[ $rc -ne 0 ] || fail "without a display the windowed program says so and fails"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "one line about the display"
grep -q "no display" "$WORK/err" || fail "it names the missing display"
grep -q -- "--headless" "$WORK/err" || fail "and it shows how to run headless"

for bad in "--frames x" "--seconds -1" "--bogus" "--scene" "--seed 1.5" "--input"; do
  set +e
  # shellcheck disable=SC2086
  "$GAME" --headless $bad 2>"$WORK/err"; rc=$?
  set -e
  [ $rc -eq 2 ] || fail "\"$bad\" is refused with exit code 2 (got $rc)"
  grep -q "rescue-town:" "$WORK/err" || fail "\"$bad\" gets a message"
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
echo "command line: ok"
