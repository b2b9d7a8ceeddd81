#!/bin/sh
# Random play over many seeds: SEEDS more seeds for each day kind and level,
# spread over JOBS processes of the checked test build. Each failing day
# prints its seed, its last commands and the filter that replays it.
set -eu
build=${1:-build/test}
seeds=${SEEDS:-20}
jobs=${JOBS:-2}
first=${FIRST:-1000}
root=$(pwd)
logs="$build/soak"
rm -rf "$logs"
mkdir -p "$logs"
i=0
while [ "$i" -lt "$jobs" ]; do
  (cd "$build" && GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i GLENVARR_SOAK_SEEDS=$seeds GLENVARR_SOAK_FIRST=$first \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    ./bin/glenvarr_ui_tests --gtest_filter='Days/RandomPlayTest.*' >"soak/shard-$i.log" 2>&1) &
  i=$((i + 1))
done
failed=0
for job in $(jobs -p); do
  wait "$job" || failed=1
done
grep -h '^\[  PASSED  \]\|^\[  FAILED  \]' "$logs"/shard-*.log || true
if [ "$failed" -ne 0 ]; then
  echo "soak: failures; see $logs/shard-*.log" >&2
  exit 1
fi
echo "soak: $seeds seeds from $first for each day kind and level, all days sound"
