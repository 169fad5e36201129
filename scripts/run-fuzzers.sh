#!/usr/bin/env bash
# Builds and runs every fuzz target of a fuzz build folder for a short while,
# one target after another.
#   scripts/run-fuzzers.sh [build-folder] [jobs]    (default build-fuzz, nproc)
# A target linking the whole client takes about a gigabyte with the
# sanitizers and some thirty of them do: each is removed once it ran, so the
# folder holds the libraries and one target instead of every target at once.
# FUZZ_SECONDS sets the time per target (default 60). Each target starts from
# the seeds in testing/fixtures/fuzz/<target>/ (the program name without
# "_fuzz"), copied to a scratch folder so the seeds stay as they are. A crash,
# or an input running longer than a minute, leaves its input in
# <build-folder>/fuzz/ and makes the script fail.
# FUZZ_TARGETS="JsonTree_fuzz URL_fuzz" runs only those targets.
# FUZZ_PARALLEL=n runs up to n targets at a time (default 1): the targets are
# still built one after another, each while the ones before it run, and each
# run's output goes to <build-folder>/fuzz/<target>.log, shown when it fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-fuzz}
jobs=${2:-$(nproc)}
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-1}
status=0
ran=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan-suppressions.txt}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan-suppressions.txt:print_suppressions=0}

# Runs the built target $1 from its seeds; fails when it finds a fault.
fuzz_one() {
  local name=$1 fuzzer="$build/fuzz/$1" corpus result=0
  local seeds="$root/testing/fixtures/fuzz/${name%_fuzz}"
  corpus=$(mktemp -d)
  if [ -d "$seeds" ]; then cp -R "$seeds/." "$corpus/"; fi
  echo "run-fuzzers: $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/$name-" "$corpus"; then
    echo "run-fuzzers: $name failed; the input is in $build/fuzz/"
    result=1
  fi
  rm -rf "$corpus"
  return "$result"
}

# fuzz_one beside other runs: its output in its log, the program removed
# after it.
fuzz_logged() {
  local name=$1 log="$build/fuzz/$1.log" result=0
  fuzz_one "$name" >"$log" 2>&1 || result=1
  rm -f "$build/fuzz/$name"
  if [ "$result" -ne 0 ]; then
    tail -n 60 "$log"
  fi
  echo "run-fuzzers: $name $([ "$result" -eq 0 ] && echo passed || echo failed) (log: $log)"
  return "$result"
}

# The targets to run, one a line: FUZZ_TARGETS, else all of the folder.
pick_targets() {
  local all name
  all=$(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_]*_fuzz\):.*/\1/p')
  if [ -z "${FUZZ_TARGETS:-}" ]; then
    echo "$all"
    return 0
  fi
  for name in $FUZZ_TARGETS; do
    if ! grep -qx "$name" <<<"$all"; then
      echo "run-fuzzers: no fuzz target $name in $build" >&2
      return 1
    fi
    echo "$name"
  done
}

if ! [[ $parallel =~ ^[1-9][0-9]*$ ]]; then
  echo "run-fuzzers: FUZZ_PARALLEL is a number of runs, not $parallel" >&2
  exit 1
fi
if ! targets=$(pick_targets); then
  exit 1
fi
running=0
for name in $targets; do
  if ! cmake --build "$build" -j "$jobs" --target "$name"; then
    status=1
    continue
  fi
  ran=$((ran + 1))
  if [ "$parallel" -eq 1 ]; then
    fuzz_one "$name" || status=1
    rm -f "$build/fuzz/$name"
    continue
  fi
  if [ "$running" -eq "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_logged "$name" &
  running=$((running + 1))
done
for ((; running > 0; running--)); do
  wait -n || status=1
done

if [ "$ran" -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets built in $build (configure with -DQUILL_FUZZ=ON and clang)"
  exit 1
fi
exit "$status"
