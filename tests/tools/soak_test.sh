#!/bin/sh
# Runs tools/soak.sh over a stand-in test program, so that the script is seen
# to wait for every shard, to print the replay line of each failing day (and
# of a day a shard died in), to say how many commands the days played, and to
# fail when a day fails and only then. Usage: soak_test.sh <source folder>
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
# The stand-in plays one day a shard. FAIL names the shards whose day fails
# (shard 1's by a failed check, shard 2's by dying in it); each shard leaves
# a mark when it has ended.
cat >"$work/bin/glenvarr_ui_tests" <<'STANDIN'
#!/bin/sh
i=$GTEST_SHARD_INDEX
day="Days/RandomPlayTest.DaysStaySoundUnderRandomCommands/WeekdayLevel5Seed$((GLENVARR_SOAK_FIRST + i))"
echo "[ RUN      ] $day"
echo "played ${day#*.}: $((100 + i)) commands"
touch "ended-$i"
case " ${FAIL:-} " in
  *" $i "*)
    if [ "$i" -eq 2 ]; then exit 134; fi
    echo "random_play_test.cpp:580: Failure"
    echo "replay with --gtest_filter='*${day#*.}' and GLENVARR_SOAK_SEEDS=1 GLENVARR_SOAK_FIRST=$((GLENVARR_SOAK_FIRST + i))"
    echo "[  FAILED  ] $day"
    exit 1
    ;;
esac
echo "[       OK ] $day"
echo "[  PASSED  ] 1 test."
STANDIN
chmod +x "$work/bin/glenvarr_ui_tests"

fault() {
  echo "soak_test: $1" >&2
  cat "$work/out" >&2
  exit 1
}

cd "$work"
run() {
  rm -f ended-*
  status=0
  FAIL=$1 SEEDS=1 JOBS=4 FIRST=1000 sh "$source/tools/soak.sh" "$work" >"$work/out" 2>&1 || status=$?
  for i in 0 1 2 3; do
    [ -e "ended-$i" ] || fault "the script ended before shard $i did"
  done
}

run ""
[ "$status" -eq 0 ] || fault "a soak whose days all passed failed"
grep -q 'all days sound' out || fault "a sound soak did not say so"
grep -q '^soak: 4 days played, 406 commands in all, 100 in the fewest$' out || fault "the days' commands were not counted"

run "1 2"
[ "$status" -ne 0 ] || fault "a soak with failing days exited 0"
grep -q "^replay with --gtest_filter='\*DaysStaySoundUnderRandomCommands/WeekdayLevel5Seed1001' and GLENVARR_SOAK_SEEDS=1 GLENVARR_SOAK_FIRST=1001$" out ||
  fault "the failing day's replay line was not printed"
grep -q "^replay with --gtest_filter='\*DaysStaySoundUnderRandomCommands/WeekdayLevel5Seed1002' and GLENVARR_SOAK_SEEDS=1 GLENVARR_SOAK_FIRST=1002$" out ||
  fault "the replay line of the day a shard died in was not printed"
if grep -q 'all days sound' out; then fault "a failing soak said all days were sound"; fi
if grep -q "Seed1000'\|Seed1003'" out; then fault "a day that passed was given a replay line"; fi
echo "soak_test: the soak waits for its shards and fails with its failing days"
