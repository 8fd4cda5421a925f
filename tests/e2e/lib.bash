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
