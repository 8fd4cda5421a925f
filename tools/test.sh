#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a build of the optimised program
# and the benchmarks so that they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs="$(nproc)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset debug -j"$jobs"
