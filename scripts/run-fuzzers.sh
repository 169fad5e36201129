#!/usr/bin/env bash
# Runs every fuzz target built in a build folder for a short while.
#   scripts/run-fuzzers.sh [build-folder]    (default build-fuzz)
# FUZZ_SECONDS sets the time per target (default 60). Each target starts from
# the seeds in testing/fixtures/fuzz/<target>/ (the program name without
# "_fuzz"), copied to a scratch folder so the seeds stay as they are. A crash
# leaves its input in <build-folder>/fuzz/ and makes the script fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
status=0
ran=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan-suppressions.txt}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan-suppressions.txt:print_suppressions=0}

for fuzzer in "$build"/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="$root/testing/fixtures/fuzz/${name%_fuzz}"
  corpus=$(mktemp -d)
  if [ -d "$seeds" ]; then cp -R "$seeds/." "$corpus/"; fi
  echo "run-fuzzers: $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/$name-" "$corpus"; then
    echo "run-fuzzers: $name failed; the input is in $build/fuzz/"
    status=1
  fi
  rm -rf "$corpus"
  ran=$((ran + 1))
done

if [ "$ran" -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz (configure with -DQUILL_FUZZ=ON and clang)"
  exit 1
fi
exit "$status"
