#!/bin/sh
# Random play over many seeds: SEEDS more seeds for each day kind and level,
# spread over JOBS processes of the checked test build. Every shard is waited
# for; each day's log says how many commands it played, each failing day's
# replay line is printed, and the script fails when any day failed.
set -eu
build=${1:-build/test}
seeds=${SEEDS:-20}
jobs=${JOBS:-2}
first=${FIRST:-1000}
root=$(pwd)
logs="$build/soak"
rm -rf "$logs"
mkdir -p "$logs"
# The shards' process ids, in shard order. Each is waited for by its id:
# `jobs -p` in a command substitution runs in a subshell, which under dash
# knows no jobs, so that nothing would be waited for.
pids=""
i=0
while [ "$i" -lt "$jobs" ]; do
  (cd "$build" && GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i GLENVARR_SOAK_SEEDS=$seeds GLENVARR_SOAK_FIRST=$first \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    ./bin/glenvarr_ui_tests --gtest_filter='Days/RandomPlayTest.*' >"soak/shard-$i.log" 2>&1) &
  pids="$pids $!"
  i=$((i + 1))
done

# The line that replays a day from its test name, as the test writes it for
# a day that fails: the soak's seeds (from 1000 on) need the soak's settings.
replay_line() {
  seed=$(printf '%s\n' "$1" | sed -n 's/.*Seed\([0-9][0-9]*\)$/\1/p')
  line="replay with --gtest_filter='*${1##*.}'"
  if [ -n "$seed" ] && [ "$seed" -ge 1000 ]; then
    line="$line and GLENVARR_SOAK_SEEDS=1 GLENVARR_SOAK_FIRST=$seed"
  fi
  printf '%s\n' "$line"
}

failed=0
i=0
for pid in $pids; do
  log="$logs/shard-$i.log"
  if ! wait "$pid"; then
    failed=1
    echo "soak: shard $i failed; see $log" >&2
    # A day that failed says how to replay it; a shard that died in a day
    # (a sanitizer's report, a signal) left only the day it was playing.
    grep '^replay with ' "$log" | sort -u >&2 || true
    day=$(grep '^\[ RUN      \] ' "$log" | tail -n 1 | sed 's/^\[ RUN      \] //')
    if [ -n "$day" ] && ! grep -qF -e "[       OK ] $day" -e "[  FAILED  ] $day" "$log"; then
      echo "soak: the shard ended during $day" >&2
      replay_line "$day" >&2
    fi
  fi
  i=$((i + 1))
done
grep -h '^\[  PASSED  \]\|^\[  FAILED  \]' "$logs"/shard-*.log || true
cat "$logs"/shard-*.log | awk '/^played .*: [0-9]+ commands$/ {
    n = $(NF - 1); days++; all += n; if (fewest == "" || n < fewest) fewest = n }
  END { if (days > 0) printf "soak: %d days played, %d commands in all, %d in the fewest\n", days, all, fewest }'
if [ "$failed" -ne 0 ]; then
  echo "soak: failures; see $logs/shard-*.log" >&2
  exit 1
fi
echo "soak: $seeds seeds from $first for each day kind and level, all days sound"
