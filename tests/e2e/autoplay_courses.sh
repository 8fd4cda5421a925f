#!/usr/bin/env bash
# The built-in player on the workshop's road: started in a course of the level picker
# (Course12, car 1's hilly course) and in the assembly's drive at night, it holds the gas from
# the carrier until the run ends at the flag, the jail opens, and the jail's back leads to the
# title; nothing of the police is unlocked on the way. The pictures of the start, the road,
# the jail and the title are saved and not blank, and the night's road is plainly darker than
# the day's.
source "$(dirname "$0")/lib.bash"

# brightness PNG: the mean of the red, green and blue of every pixel of an 8-bit RGBA PNG, 0-255.
brightness() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
assert depth == 8 and kind == 6, "an 8-bit RGBA picture"
raw, at = b"", 8
while at < len(data):
    n, = struct.unpack(">I", data[at:at + 4])
    if data[at + 4:at + 8] == b"IDAT":
        raw += data[at + 8:at + 8 + n]
    at += 12 + n
raw = zlib.decompress(raw)
stride, prev, total, at = w * 4, bytearray(w * 4), 0, 0
for _ in range(h):
    f, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b = prev[i]
        c = prev[i - 4] if i >= 4 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    total += sum(line) - sum(line[3::4])
    prev = line
print(total // (w * h * 3))
PY
}

# road SCENE INDEX NAME [PREFS]: the workshop's road from SCENE (its build index INDEX), its
# pictures NAME-<moment>.png.
road() {
  local scene="$1" index="$2" name="$3" prefs="${4:-}"
  local data="$WORK/$name.data" trace="$WORK/$name.jsonl"
  mkdir -p "$data"
  [ -z "$prefs" ] || echo "$prefs" >"$data/prefs.json"
  "$GAME" --headless --seed 5 --scene "$scene" --autoplay workshop-road --data-dir "$data" --trace "$trace" \
    --screenshot "$WORK/$name.png"
  expect_no_line "$trace" '"level":"error"'
  local s
  s=$(scenes "$trace")
  [ "$s" = "$index 18 0 " ] || fail "$scene: scenes $s (the drive, the jail, the title)"
  expect_line "$trace" '"op":"PlayLoop3","clip":"winLevel"}'
  expect_line "$trace" '"op":"PlayEffect","clip":"woodhit"}'
  expect_no_line "$trace" '"key":"lockOpen"'
  expect_no_line "$trace" '"key":"BankComplete"'
  # The drive takes a child half a minute: the jail opens 25 to 45 s after the start.
  local t
  t=$(grep -F '"name":"JailScene"' "$trace" | head -1 | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p')
  awk -v t="$t" 'BEGIN { exit !(t > 25 && t < 45) }' || fail "$scene: the jail at $t s"
  for moment in start road jail title; do check_picture "$WORK/$name-$moment.png"; done
}

road Course12 25 course12
road GamePlay 17 night '{"selectedMode": 2, "SelectedCar": 1}'

day=$(brightness "$WORK/course12-road.png")
night=$(brightness "$WORK/night-road.png")
[ "$night" -lt $((day * 2 / 3)) ] || fail "the night's road (brightness $night) is plainly darker than the day's ($day)"
echo "autoplay courses: ok (road brightness: day $day, night $night)"
