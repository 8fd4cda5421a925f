#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game,
# e.g. tools/play.sh --headless --seconds 5 --trace /tmp/trace.jsonl
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rescue-town -j"$(nproc)"
exec build/release/rescue-town "$@"
