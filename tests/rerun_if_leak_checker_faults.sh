#!/bin/sh
# Runs a test program. When the leak checker itself breaks down at the
# program's exit (its thread tracer faulting while it scans memory: "LeakSanitizer
# has encountered a fatal error") and no test failed, the program runs once
# more: that fault says nothing of the code under test and strikes about one
# run in thirty on a loaded two-core machine. Every other failure stands as it
# is, a leak report among them.
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
    ! grep -q "^\[  FAILED  \]" "$out"; then
    echo "rerun-if-leak-checker-faults: the leak checker faulted at exit; running the program once more" >&2
    "$@"
    status=$?
fi
exit "$status"
