#!/usr/bin/env bash
# Runs a small ctest folder of a steady test, a flaky one, a broken one and one that skips itself, with one retry as
# the CI run does, and checks that scripts/retried-tests names the flaky test alone and counts the verdicts.
set -euo pipefail
script=$(dirname "$0")/../../scripts/retried-tests
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cat >"$folder/CTestTestfile.cmake" <<TESTS
add_test(Steady.Passes sh -c "exit 0")
add_test(Flaky.PassesTheSecondTime sh -c "test -e $folder/ran && exit 0; touch $folder/ran; exit 1")
add_test(Broken.PrintsAVerdictButFails sh -c "echo 'Test Passed.'; exit 1")
add_test(Skipped.SaysSo sh -c "echo '[  SKIPPED ] Skipped.SaysSo'")
set_tests_properties(Skipped.SaysSo PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
TESTS
ctest --test-dir "$folder" --repeat until-pass:2 >/dev/null 2>&1 && { echo "the broken test passed"; exit 1; }

retried=$("$script" "$folder")
[[ $retried == Flaky.PassesTheSecondTime ]] || { echo "named as flaky: '$retried'"; exit 1; }
count=$("$script" --count "$folder")
[[ $count == "2 passed, 1 failed, 1 skipped" ]] || { echo "counted: '$count'"; exit 1; }
echo "the flaky test was named, and the verdicts counted"
