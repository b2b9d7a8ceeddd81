# make play   sets up, builds optimised and starts the game
# make test   sets up, builds with the checks on and runs the whole test suite
# make bench  sets up, builds optimised and runs the benchmarks

JOBS ?= $(shell nproc)

.PHONY: play test bench setup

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

bench: setup
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGLENVARR_TESTS=OFF -DGLENVARR_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bin/*_bench; do $$b; done
