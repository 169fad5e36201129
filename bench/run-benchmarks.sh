#!/bin/bash
# Runs every benchmark program of a build folder whole, one after the other,
# and fails when any of them ends badly or prints an error line (a benchmark
# that skipped with an error), naming those programs at the end.
set -u -o pipefail
build=${1:?usage: run-benchmarks.sh BUILD_FOLDER}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=()
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $program"
  if ! QT_QPA_PLATFORM=offscreen "$program" 2>&1 | tee "$log"; then
    failed+=("$program (exit status)")
  elif grep -q 'ERROR OCCURRED' "$log"; then
    failed+=("$program (error lines)")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'benchmark failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
