#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a build of the optimised program
# and the benchmarks so that they keep compiling, and the browser game in headless
# Chromium (tools/web.sh --test).
#
#   tools/test.sh           both presets and the browser test (what CI runs)
#   tools/test.sh --debug   only the sanitizer preset and its tests: the everyday edit-test loop
#   Further arguments after the option go to ctest, e.g. tools/test.sh --debug -R Loading;
#   JOBS=N builds and tests N at a time (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
release=1
case "${1:-}" in
  --debug) release=0; shift ;;
  -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  "") ;;
  *) echo "tools/test.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
tools/install-deps.sh
jobs="${JOBS:-$(nproc)}"
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"
if ((release)); then
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs"
  JOBS="$jobs" tools/web.sh --test
fi
ctest --preset debug -j"$jobs" "$@"
