#!/usr/bin/env bash
# Runs scripts/soak's fuzz part over stand-ins for the fuzz targets, one of which starts no run, ends in an error of its
# own, ends at once without running, or has a finding, and checks that the soak fails on each of these, naming the
# target, and passes when every target runs to its end. Then runs its monkey part over a stand-in for the monkey's
# tests, and checks that it fails when their memory grows and passes when it stays level.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# The soak script itself, with a common.sh that builds nothing: the stand-ins are already in place.
mkdir -p "$tree/scripts" "$tree/build/fuzz/bin"
cp "$checkout/scripts/soak" "$tree/scripts/"
cat >"$tree/scripts/common.sh" <<'COMMON'
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build() { :; }
COMMON
mapfile -t targets < <(grep -o '\[[A-Za-z]*\]=' "$checkout/scripts/soak" | tr -d '[]=')
((${#targets[@]} > 0)) || { echo "found no fuzz targets in scripts/soak"; exit 1; }
broken=${targets[0]}

# stand_in NAME BODY: a fuzz target that does BODY; $prefix is where it is told to put its findings.
stand_in() {
    printf '#!/bin/sh\nfor word; do case $word in -artifact_prefix=*) prefix=${word#*=} ;; esac; done\n%s\n' "$2" \
        >"$tree/build/fuzz/bin/fuzz_$1"
    chmod +x "$tree/build/fuzz/bin/fuzz_$1"
}
healthy='echo "INFO: Seed: 1"; echo "Done 1234 runs in 5 second(s)"'

# expect CASE STATUS TEXT BODY: with BODY as the first target, the soak ends with STATUS (0 or 1) and prints TEXT.
failures=0
expect() {
    local case=$1 expected=$2 text=$3 body=$4 status=0 output
    for name in "${targets[@]}"; do stand_in "$name" "$healthy"; done
    if [[ $body == missing ]]; then rm "$tree/build/fuzz/bin/fuzz_$broken"; else stand_in "$broken" "$body"; fi
    output=$("$tree/scripts/soak" --quick --only fuzz 2>&1) || status=$?
    if (((status != 0) != expected)) || [[ $output != *"$text"* ]]; then
        printf '%s: exit status %s, expected to print "%s" in:\n%s\n' "$case" "$status" "$text" "$output"
        failures=$((failures + 1))
    fi
}

expect "every target runs to its end" 0 "Fuzz: 0 findings" "$healthy"
expect "a target that is missing" 1 "Fuzz $broken: FAILED, it ended with exit status 127 and no finding" missing
expect "a target that ends in an error of its own" 1 \
    "Fuzz $broken: FAILED, it ended with exit status 1 and no finding" 'echo "ERROR: no such corpus" >&2; exit 1'
expect "a target that ends at once without running" 1 "Fuzz $broken: FAILED, it never ran to its end" 'exit 0'
expect "a target that has a finding" 1 "Fuzz $broken: ? inputs in 5 s, 1 findings" \
    'echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"; echo crash >"${prefix}crash-1"; exit 1'

# A stand-in for the monkey's tests, two of them, whose memory grows by GROWTH MB per 1,000 events in each.
mkdir -p "$tree/build/sanitize/bin"
monkey() {
    printf '#!/bin/sh\ncase "$*" in *--gtest_list_tests*) printf "Monkey.\\n  A\\n  B\\n"; exit 0 ;; esac\n%s\n' \
        "for test in A B; do echo \"Monkey memory grew by $1 MB per 1,000 events after the first 2000\"; \
echo \"Monkey played \$QUORBITS_MONKEY_EVENTS events and reached the map 9 times.\"; done" \
        >"$tree/build/sanitize/bin/sturdiness_tests"
    chmod +x "$tree/build/sanitize/bin/sturdiness_tests"
}
# expect_memory CASE STATUS TEXT GROWTH: with the monkey's memory growing so, the soak ends with STATUS and prints TEXT.
expect_memory() {
    local status=0 output
    monkey "$4"
    output=$("$tree/scripts/soak" --quick --only monkey --jobs 2 2>&1) || status=$?
    if (((status != 0) != $2)) || [[ $output != *"$3"* ]]; then
        printf '%s: exit status %s, expected to print "%s" in:\n%s\n' "$1" "$status" "$3" "$output"
        failures=$((failures + 1))
    fi
}
expect_memory "memory that stays level" 0 "grew by at most 2.76 MB per 1,000 events, clean" 2.76
expect_memory "memory that grows" 1 "memory grew by 88.1 MB per 1,000 events, over the limit" 88.1

((failures == 0)) || exit 1
echo "the soak failed on each fuzz target that did not run to its end and on a monkey whose memory grew, and passed" \
    "when all was well"
