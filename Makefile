# The two commands of the README (make run and make test). Each does the whole set-up on a fresh Debian 12.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# make bench measures an optimised build of its own.
BENCH_BUILD ?= build-release

.PHONY: deps configure build run run-fresh test test-release test-sanitize fuzz bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

DEMO_TARGETS = quillgrid orvicenter quill_fixture_styles quill_member_login_writer

# make run keeps the demo's run folder and server data between runs;
# make run-fresh starts them clean.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS)
	bash scripts/run-demo.sh $(BUILD)

run-fresh: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS)
	bash scripts/run-demo.sh $(BUILD) --fresh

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

# Every test program in a Debug unity build with the address and undefined-
# behaviour sanitizers, in a folder of its own; not part of CI (its time), but
# a change to memory handling is checked with it. The programs are built and
# run one at a time (scripts/run-sanitized-tests.sh), so the folder needs
# about 15 GB, not the 40 GB of every sanitized program at once.
SANITIZE_BUILD ?= build-sanitize
# Programs that CTest runs beside the test programs.
SANITIZE_TOOLS = bpmn_roundtrip quill_style_file_writer
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BENCH=OFF \
		-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZE_TOOLS)
	$(SANITIZE_ENV) bash scripts/run-sanitized-tests.sh $(SANITIZE_BUILD) $(JOBS)

# The libFuzzer targets, built with clang and the sanitizers in a unity build,
# each run from its seeds. They are built, run and removed one at a time
# (scripts/run-fuzzers.sh): the thirty that hold the whole client take about a
# gigabyte each. FUZZ_SECONDS (per target), FUZZ_TARGETS (a few of them) and
# FUZZ_PARALLEL (runs at a time) pass on to the script, as in
# make fuzz FUZZ_PARALLEL=4.
FUZZ_BUILD ?= build-fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DQUILL_FUZZ=ON -DQUILL_WERROR=OFF -DQUILL_BENCH=OFF \
		-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 $(CMAKE_FLAGS)
	bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(JOBS)

# The JavaScript peers of the sheet benchmarks; without node or the registry
# those benchmarks run alone and say so.
BENCH_PEERS = ssf@0.11.2 hyperformula@3.5.0

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	-npm install --prefix $(BENCH_BUILD)/bench/peers --no-audit --no-fund $(BENCH_PEERS)
	bash bench/run-benchmarks.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD)
