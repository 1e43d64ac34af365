# Entry points: make run (convert the example page), make test (release + sanitizer builds and a
# brief benchmark smoke run), make bench (benchmarks of the conversion against the parse alone, and
# of a whole site).
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake ninja-build g++ libexpat1-dev libgtest-dev libgmock-dev
LINT_PACKAGES := clang-tidy cppcheck clang-format
FUZZ_PACKAGES := clang libclang-rt-dev
EXE := $(BUILD_DIR)/release/src/cli/px2dspx
INSPECT := $(BUILD_DIR)/release/src/inspect/dspx-inspect
EXAMPLE := examples/plant_disp.px
FUZZERS := convert path text decode fast_path

BENCH_DIR := $(BUILD_DIR)/bench
BENCH_PACKAGES := libbenchmark-dev
# Seconds each benchmark runs for at least; the CI smoke run uses far less.
BENCH_MIN_TIME ?= 0.2

.PHONY: all deps release asan test run clean bench bench-build bench-smoke bench-compare lint fuzz fuzz-smoke

all: release

deps:
	@scripts/install-deps.sh $(PACKAGES)

release: deps
	@cmake -S . -B $(BUILD_DIR)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)/release -j $(JOBS)

asan: deps
	@cmake -S . -B $(BUILD_DIR)/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPX_SANITIZE=ON -DPX_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)/asan -j $(JOBS)

test: release asan bench-smoke
	ctest --test-dir $(BUILD_DIR)/release --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD_DIR)/asan --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

# Release build with the benchmarks, the page generator and the parse-only baseline.
bench-build: deps
	@scripts/install-deps.sh $(BENCH_PACKAGES)
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_BENCH=ON -DPX_TESTS=OFF \
	  -DPX_WERROR=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)

# The in-memory benchmarks, briefly, with the table of conversion against parse-only, then the
# whole-site run (docs/performance.md).
bench: bench-build
	$(BENCH_DIR)/bench/convert_bench --benchmark_min_time=$(BENCH_MIN_TIME)
	bench/site_bench.sh $(BENCH_DIR)

# Builds and runs every benchmark once for a moment: a check that they work, never a timing.
bench-smoke: bench-build
	$(BENCH_DIR)/bench/convert_bench --benchmark_min_time=0.01 >/dev/null

# Whole-process figures: px2dspx against parse_only and xmllint (time, instructions, memory).
bench-compare: bench-build
	bench/compare.sh $(BENCH_DIR)

run: release
	$(EXE) --report $(EXAMPLE)
	$(INSPECT) examples/plant.dspx --summary --svg examples/plant.svg
	@echo "wrote examples/plant.dspx and its preview examples/plant.svg"

lint: deps
	@scripts/install-deps.sh $(LINT_PACKAGES)
	@cmake -S . -B $(BUILD_DIR)/lint -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	scripts/lint.sh $(BUILD_DIR)/lint

fuzz: deps
	@scripts/install-deps.sh $(FUZZ_PACKAGES)
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_DIR)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPX_FUZZ=ON -DPX_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_DIR)/fuzz -j $(JOBS)

# A short run of every harness on its seeds and regressions, in parallel.
FUZZ_SECONDS ?= 60
fuzz-smoke: fuzz
	scripts/fuzz-smoke.sh $(BUILD_DIR)/fuzz $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf $(BUILD_DIR)
