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
