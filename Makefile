# make play   sets up, builds optimised and starts the game
# make test   sets up, builds with the checks on and runs the whole test suite
# make bench  sets up, builds optimised and runs the benchmarks
# make fuzz   builds the fuzz targets with clang and runs each for TIME
#             seconds (default 60): make fuzz TIME=3600; skipped without clang
# make soak   builds with the checks on and plays random days over SEEDS
#             more seeds for each day kind and level (default 20): make soak SEEDS=100
# make saves  remakes the saves the test days are held to (tests/held_saves):
#             unattended days and random play, or one of them with
#             make saves DAYS=RandomPlay (or DAYS=UnattendedSaves)

JOBS ?= $(shell nproc)

.PHONY: play test bench setup fuzz soak saves

setup:
	@sh tools/setup.sh

play: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGLENVARR_TESTS=OFF
	cmake --build build/release -j $(JOBS)
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "glenvarr: no display is available (DISPLAY and WAYLAND_DISPLAY are unset); the game needs a desktop to open its window." >&2; \
	  exit 1; \
	fi
	build/release/bin/glenvarr

test: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGLENVARR_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

SEEDS ?= 20

soak: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGLENVARR_SANITIZE=ON
	cmake --build build/test -j $(JOBS) --target glenvarr_ui_tests
	SEEDS=$(SEEDS) JOBS=$(JOBS) sh tools/soak.sh build/test

DAYS ?=
SAVES_FILTER := $(if $(DAYS),Days/$(DAYS)Test.*,Days/UnattendedSavesTest.*:Days/RandomPlayTest.*)

# Each of JOBS processes remakes its share of the days.
saves: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGLENVARR_SANITIZE=ON
	cmake --build build/test -j $(JOBS) --target glenvarr_ui_tests
	cd build/test && for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  QT_QPA_PLATFORM=offscreen GLENVARR_REMAKE_SAVES=1 GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i \
	    ./bin/glenvarr_ui_tests --gtest_brief=1 --gtest_filter='$(SAVES_FILTER)' & \
	done; wait

bench: setup
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGLENVARR_TESTS=OFF -DGLENVARR_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bin/*_bench; do $$b; done

TIME ?= 60
FUZZ_CXX := $(shell command -v clang++-14 || command -v clang++)

# The seeds in fuzz/corpus stay as committed; what a run finds goes to
# build/fuzz/corpus, and a crash to build/fuzz/crash-*.
fuzz: setup
	@if [ -z "$(FUZZ_CXX)" ]; then echo "make fuzz: clang is not installed; the fuzz targets are skipped."; exit 0; fi; \
	set -e; \
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLENVARR_TESTS=OFF -DGLENVARR_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=$(FUZZ_CXX); \
	cmake --build build/fuzz -j $(JOBS) --target glenvarr_load_fuzzer glenvarr_settings_fuzzer; \
	for t in load settings; do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  (cd build/fuzz && QT_QPA_PLATFORM=offscreen ./bin/glenvarr_$${t}_fuzzer -max_total_time=$(TIME) \
	    -max_len=262144 -timeout=10 -print_final_stats=1 corpus/$$t $(CURDIR)/fuzz/corpus/$$t); \
	done
