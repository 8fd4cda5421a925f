#!/usr/bin/env bash
# From the title to the fire truck's missions: the house fire on a fresh install, the office
# fire once the house fire is done.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/walk_lib.bash"

walk house forFireTruck forhouse 6 '{}'
expect_line "$WORK/house.jsonl" '"ev":"pref","key":"forTruckAsst","value":1}'
walk office forFireTruck forOffice 6 '{"HouseComplete": 1}' tap
expect_no_line "$WORK/office.jsonl" '"key":"forTruckAsst"'
