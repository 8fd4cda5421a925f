# Helpers for the whole-program tests. Each test script gets the rescue-town binary as $1.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The pictures a run keeps for the next (and Mesa's shaders) stay in the test's own folder.
export XDG_CACHE_HOME="$WORK/cache"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_line FILE PATTERN: some line of FILE contains the fixed string PATTERN.
expect_line() {
  grep -qF -- "$2" "$1" || { echo "--- $1:" >&2; head -50 "$1" >&2; fail "no line with: $2"; }
}

# expect_no_line FILE PATTERN
expect_no_line() {
  if grep -qF -- "$2" "$1"; then fail "unexpected line with: $2"; fi
}

# scenes TRACE: the indices of the scenes the run loaded, in order, space-separated.
scenes() { grep -o '"ev":"scene","index":[0-9]*' "$1" | sed 's/.*://' | tr '\n' ' '; }

# prefs_by_scene TRACE KEYS: after each scene load, the preference writes of that visit whose
# key matches the regular expression KEYS (an alternation of names): "index:key=value ...".
prefs_by_scene() {
  awk -v keys="^(${2})$" '/"ev":"scene"/ { match($0, /"index":[0-9]+/); scene = substr($0, RSTART + 8, RLENGTH - 8) }
       /"ev":"pref","key":"[A-Za-z]+"/ {
         match($0, /"key":"[A-Za-z]+"/); key = substr($0, RSTART + 7, RLENGTH - 8)
         if (key !~ keys) next
         match($0, /"value":[0-9]+/); value = substr($0, RSTART + 8, RLENGTH - 8)
         printf "%s:%s=%s ", scene, key, value }' "$1"
}

# check_picture FILE: a PNG picture of the screen with something drawn on it (a blank or
# one-colour screen compresses to a few kilobytes, a drawn scene to far more).
check_picture() {
  [ -s "$1" ] || fail "no picture $1"
  [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = "PNG" ] || fail "$1 is no PNG"
  local bytes
  bytes=$(wc -c <"$1")
  [ "$bytes" -gt 60000 ] || fail "$1 looks blank ($bytes bytes)"
}
