#!/usr/bin/env bash
# A refused scene file or build list: the program prints the one error (file, object, field,
# reason) and exits non-zero instead of starting.
source "$(dirname "$0")/lib.bash"
SRC="$(cd "$(dirname "$0")/../.." && pwd)/assets"

# Runs the game on the copied assets (extra options after the first), expects exit code $1
# ("nonzero" for any failure) and one error line holding $2; $3 says what is checked.
refused() {
  local want="$1" text="$2" what="$3"; shift 3
  set +e
  RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --frames 1 --data-dir "$WORK/d" "$@" 2>"$WORK/err"; rc=$?
  set -e
  if [ "$want" = nonzero ]; then [ $rc -ne 0 ] || fail "$what is refused"
  else [ $rc -eq "$want" ] || fail "$what is refused with exit code $want (got $rc)"; fi
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || { head -c 2000 "$WORK/err" >&2; fail "$what: with one line"; }
  grep -qF "$text" "$WORK/err" || { head -c 2000 "$WORK/err" >&2; fail "$what: naming the place"; }
}

cp -r "$SRC" "$WORK/assets"
sed -i 's/"name": "Loading"}/"name": "Loading", "components": [{"SoundManager": {"effectSorce": null}}]}/' \
  "$WORK/assets/scenes/Loading.json"
refused nonzero 'scenes/Loading.json: object "Loading", SoundManager.effectSorce: SoundManager has no field "effectSorce"' \
  "a bad scene file" --scene Loading

# A number beyond what the program can hold, and objects nested without end: the same one
# line naming the file, the object and the field.
cp "$SRC/scenes/Loading.json" "$WORK/assets/scenes/Loading.json"
sed -i 's/"orthographicSize": 5.4/"orthographicSize": 5e999/' "$WORK/assets/scenes/Loading.json"
refused 2 'scenes/Loading.json: object "Main Camera", Camera.orthographicSize: the number 5e999 is too large' \
  "a number beyond range" --scene Loading
python3 -c 'print("{\"objects\": [" + "{\"name\": \"D\", \"children\": [" * 50000 + "]}" * 50000 + "]}")' \
  >"$WORK/assets/scenes/Loading.json"
refused 2 'scenes/Loading.json: object "D/D/D' "objects nested 50000 deep" --scene Loading
cp "$SRC/scenes/Loading.json" "$WORK/assets/scenes/Loading.json"

# The title still starts from the same assets: only the bad scene is refused.
RESCUE_TOWN_ASSETS="$WORK/assets" "$GAME" --headless --frames 2 --data-dir "$WORK/d" --trace "$WORK/t"
expect_line "$WORK/t" '"ev":"scene","index":0,"name":"MainMenu"}'

rm "$WORK/assets/scenes/Washing.json"
refused nonzero 'build.json: scenes[19].file: the scene "Washing" has no file' "a build list naming a missing file"
echo "bad scene: ok"
