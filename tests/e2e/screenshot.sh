#!/usr/bin/env bash
# --screenshot: a headless run draws its last frame offscreen, a windowed run (here on SDL's
# offscreen video driver) saves what its window showed; both write a PNG of the picture.
source "$(dirname "$0")/lib.bash"

# png_size FILE: "WIDTH HEIGHT" from the PNG header.
png_size() {
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] )) $(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}
is_png() { [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = "PNG" ]; }

"$GAME" --headless --frames 5 --seed 1 --data-dir "$WORK/d" --screenshot "$WORK/headless.png" 2>/dev/null
is_png "$WORK/headless.png" || fail "a headless run writes a PNG"
[ "$(png_size "$WORK/headless.png")" = "1920 1080" ] || fail "of the headless screen (got $(png_size "$WORK/headless.png"))"

# The software renderer keeps the GL stack (and its leaks under the sanitizers) out of the run.
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  "$GAME" --frames 5 --seed 1 --data-dir "$WORK/d" --trace "$WORK/t" --screenshot "$WORK/window.png" 2>/dev/null
is_png "$WORK/window.png" || fail "a windowed run writes a PNG"
[ "$(png_size "$WORK/window.png")" = "1280 720" ] || fail "of the window's picture (got $(png_size "$WORK/window.png"))"
expect_line "$WORK/t" '"ev":"scene","index":0,"name":"MainMenu"}'

set +e
"$GAME" --headless --frames 2 --data-dir "$WORK/d" --screenshot "$WORK/no/such/dir/x.png" 2>"$WORK/err"; rc=$?
set -e
[ $rc -eq 2 ] || fail "an unwritable screenshot fails the run (got $rc)"
[ "$(grep -c "rescue-town: no screenshot" "$WORK/err")" -eq 1 ] || fail "with one line saying why"
echo "screenshot: ok"
