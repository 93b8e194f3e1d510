#!/bin/sh
# 200 saves of 1000 rows killed at random moments (the normal suite runs 20).
# Usage: tests/files/many_killed_saves.sh build/tests/zepo_core_tests
set -e
tests=${1:-build/tests/zepo_core_tests}
ZEPO_SAVE_KILLS=${ZEPO_SAVE_KILLS:-200} exec "$tests" \
    --gtest_filter='KilledSaves.LeaveTheOldOrTheNewFileAndNothingElseAfterTheNextSave'
