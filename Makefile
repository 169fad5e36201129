# The two commands of the README (make run and make test). Each does the whole set-up on a fresh Debian 12.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# make bench measures an optimised build of its own.
BENCH_BUILD ?= build-release

.PHONY: deps configure build run test test-release fuzz bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillgrid orvicenter quill_fixture_styles
	bash scripts/run-demo.sh $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# The programs whose tests speak TLS to local servers or race threads, built
# optimised as well: what passes in Debug must pass in Release too.
RELEASE_TESTS ?= platform_tests spectrane_tests net_tests msgcenter_tests
RELEASE_LABELS = ^($(shell echo $(RELEASE_TESTS) | tr ' ' '|'))$$
test-release: deps
	cmake -S . -B $(BUILD)-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-rel -j $(JOBS) --target $(RELEASE_TESTS)
	cd $(BUILD)-rel && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300 -L '$(RELEASE_LABELS)'

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUILL_FUZZ=ON -DQUILL_WERROR=OFF
	cmake --build build-fuzz --target fuzzers -j $(JOBS)
	bash scripts/run-fuzzers.sh build-fuzz

# The JavaScript peers of the sheet benchmarks; without node or the registry
# those benchmarks run alone and say so.
BENCH_PEERS = ssf@0.11.2 hyperformula@3.5.0

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	-npm install --prefix $(BENCH_BUILD)/bench/peers --no-audit --no-fund $(BENCH_PEERS)
	for program in $(BENCH_BUILD)/bench/bench_*; do \
		echo "== $$program"; QT_QPA_PLATFORM=offscreen "$$program" || exit 1; \
	done

clean:
	rm -rf $(BUILD)
