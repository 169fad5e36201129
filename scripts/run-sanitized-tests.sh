#!/usr/bin/env bash
# Builds and runs every test program of a sanitizer build folder, one program
# at a time, then the tests that belong to no program (the tools' runs, the
# checks of the tree).
#   scripts/run-sanitized-tests.sh build-folder jobs
# A sanitized program holding the whole client takes about a gigabyte and
# there are some forty of them: each is removed once its tests ran, so the
# folder holds the libraries and one program instead of every program at
# once. The fuzz seed programs are left out: make fuzz runs those readers
# under the sanitizers.
set -uo pipefail

build=$1
jobs=$2
status=0

programs=$(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_]*_tests\):.*/\1/p')
for program in $programs; do
  echo "run-sanitized-tests: $program"
  if ! cmake --build "$build" -j "$jobs" --target "$program"; then
    status=1
    continue
  fi
  (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300 -R "^$program/") || status=1
  find "$build" -name "$program" -type f -delete
done
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300 -E '(_tests/[0-9]+of[0-9]+|_fuzz_seeds)$') || status=1
exit "$status"
