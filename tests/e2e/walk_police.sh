#!/usr/bin/env bash
# From the title to the police car's missions (scene 4): the bank robbery once the police car
# is unlocked, the jewellery robbery once the bank is done.
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/walk_lib.bash"

walk bank forCarPolice forbankScene 4 '{"PoliceCarUnlock": 1}'
expect_line "$WORK/bank.jsonl" '"ev":"sound","source":"effectSource","op":"PlayEffect","clip":"policeCarSelect"}'
expect_line "$WORK/bank.jsonl" '"ev":"pref","key":"forPoliceAsst","value":1}'
walk jewel forCarPolice forJewScene 4 '{"PoliceCarUnlock": 1, "BankComplete": 1}' tap
expect_no_line "$WORK/jewel.jsonl" '"key":"forPoliceAsst"'
