#!/usr/bin/env bash
# A refused scene file or build list: the program prints the one error (file, object, field,
# reason) and exits non-zero instead of starting.
source "$(dirname "$0")/lib.bash"
SRC="$(cd "$(dirname "$0")/../.." && pwd)/assets"

cp -r "$SRC" "$WORK/assets"
sed -i 's/"name": "Loading"}/"name": "Loading", "components": [{"SoundManager": {"effectSorce": null}}]}/' \
  "$WORK/assets/scenes/Loading.json"
set +e
RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --scene Loading --frames 1 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[ $rc -ne 0 ] || fail "a bad scene file is refused"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || { cat "$WORK/err" >&2; fail "with one line"; }
grep -qF 'scenes/Loading.json: object "Loading", SoundManager.effectSorce: SoundManager has no field "effectSorce"' "$WORK/err" ||
  { cat "$WORK/err" >&2; fail "naming the file, the object, the field and the fault"; }

# A number beyond what the program can hold, and objects nested without end: the same one
# line naming the file, the object and the field.
cp "$SRC/scenes/Loading.json" "$WORK/assets/scenes/Loading.json"
sed -i 's/"orthographicSize": 5.4/"orthographicSize": 5e999/' "$WORK/assets/scenes/Loading.json"
set +e
RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --scene Loading --frames 1 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "a number beyond range is refused with exit code 2 (got $rc)"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || { cat "$WORK/err" >&2; fail "with one line"; }
grep -qF 'scenes/Loading.json: object "Main Camera", Camera.orthographicSize: the number 5e999 is too large' "$WORK/err" ||
  { cat "$WORK/err" >&2; fail "naming the file, the object and the field"; }
python3 -c 'print("{\"objects\": [" + "{\"name\": \"D\", \"children\": [" * 50000 + "]}" * 50000 + "]}")' \
  >"$WORK/assets/scenes/Loading.json"
set +e
RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --scene Loading --frames 1 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "objects nested 50000 deep are refused with exit code 2 (got $rc)"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || { head -c 2000 "$WORK/err" >&2; fail "with one line"; }
grep -qF 'scenes/Loading.json: object "D/D/D' "$WORK/err" || { head -c 2000 "$WORK/err" >&2; fail "naming the object"; }
cp "$SRC/scenes/Loading.json" "$WORK/assets/scenes/Loading.json"

# The title still starts from the same assets: only the bad scene is refused.
RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --frames 2 --data-dir "$WORK/d" --trace "$WORK/t"
expect_line "$WORK/t" '"ev":"scene","index":0,"name":"MainMenu"}'

rm "$WORK/assets/scenes/Washing.json"
set +e
RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --frames 1 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[ $rc -ne 0 ] || fail "a build list naming a missing file is refused"
grep -qF 'build.json: scenes[19].file: the scene "Washing" has no file' "$WORK/err" || { cat "$WORK/err" >&2; fail "and says which"; }
echo "bad scene: ok"
