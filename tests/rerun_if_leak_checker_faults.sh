#!/bin/sh
# Runs a test program. When the leak checker itself breaks down at the
# program's exit (its thread tracer faulting while it scans memory: "LeakSanitizer
# has encountered a fatal error") and no test failed, the program runs again,
# up to twice more: that fault says nothing of the code under test and strikes
# about one run in thirty on a loaded two-core machine (it has struck two runs
# of one program in a row there). Every other failure stands as it is, a leak
# report among them.
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
runs=0
while :; do
    "$@" >"$out" 2>&1
    status=$?
    cat "$out"
    runs=$((runs + 1))
    if [ "$status" -ne 0 ] && [ "$runs" -lt 3 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
        ! grep -q "^\[  FAILED  \]" "$out"; then
        echo "rerun-if-leak-checker-faults: the leak checker faulted at exit; running the program once more" >&2
        continue
    fi
    exit "$status"
done
