#!/usr/bin/env bash
# From the title to the helicopter's missions (scene 14): the fire once the helicopter is
# unlocked, the rescue once the first helicopter mission is done. The fire's button clicks; the
# rescue's makes no sound. Back out by the back key, and by the back buttons.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/walk_lib.bash"

# The sound operations played after mission selection opened, until the mission scene did.
after_missions() {
  sed -n '/"ev":"scene","index":5/,/"ev":"scene","index":14/{p;/"ev":"scene","index":14/q}' "$1" |
    grep '"ev":"sound"' | grep -v forVoiceOvers || true
}

walk helifire forHeli forHeliFire 14 '{"HeliUnlock": 1}'
after_missions "$WORK/helifire.jsonl" | grep -F '"op":"PlayEffect3","clip":"buttonClicked"}' >/dev/null ||
  fail "helifire: the mission button clicks"
walk helirescue forHeli forHeliSaveMan 14 '{"HeliUnlock": 1, "heliSaveBoy": 1}' tap
[ -z "$(after_missions "$WORK/helirescue.jsonl")" ] || fail "helirescue: the rescue button makes no sound"
