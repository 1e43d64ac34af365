# Entry points: make run (builds the two programs alone and converts the example page), make test
# (release, sanitizer and Windows builds, the Windows one under Wine, and a brief benchmark smoke
# run), make bench (benchmarks of the conversion against the parse alone, and of a whole site),
# make windows, make dist.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake ninja-build g++ libexpat1-dev libgtest-dev libgmock-dev
LINT_PACKAGES := clang-tidy cppcheck clang-format
# The site overview's test loads it in a headless browser.
TEST_PACKAGES := chromium
FUZZ_PACKAGES := clang libclang-rt-dev
# make run builds the two programs alone, into one folder.
RUN_DIR := $(BUILD_DIR)/run
EXE := $(RUN_DIR)/bin/px2dspx
INSPECT := $(RUN_DIR)/bin/dspx-inspect
EXAMPLE := examples/plant_disp.px
FUZZERS := convert path text decode fast_path

BENCH_DIR := $(BUILD_DIR)/bench
BENCH_PACKAGES := libbenchmark-dev
# Seconds each benchmark runs for at least; the CI smoke run uses far less.
BENCH_MIN_TIME ?= 0.2

# The Windows build: mingw-w64 with expat built from Debian's source package, tests under Wine.
WINDOWS_DIR := $(BUILD_DIR)/windows
WINDOWS_DEPS_DIR := $(BUILD_DIR)/windows-deps
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix wine64 wine dpkg-dev
WINE := /usr/lib/wine/wine64
WINE_ENV := WINEPREFIX=$(abspath $(WINDOWS_DIR))/wineprefix WINEDEBUG=-all
DIST_DIR := $(BUILD_DIR)/dist
DIST_PACKAGES := zip groff-base dpkg-dev file
VERSION := $(shell sed -n "s/^project.px2dspx VERSION \\([0-9.]*\\).*/\\1/p" CMakeLists.txt)
WINDOWS_ZIP := px2dspx-$(VERSION)-windows-x86_64

.PHONY: all deps test-deps release asan test run clean windows windows-test dist bench bench-build bench-smoke bench-compare lint fuzz fuzz-smoke

all: release

deps:
	@scripts/install-deps.sh $(PACKAGES)

test-deps:
	@scripts/install-deps.sh $(TEST_PACKAGES)

release: deps
	@cmake -S . -B $(BUILD_DIR)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)/release -j $(JOBS)

asan: deps
	@cmake -S . -B $(BUILD_DIR)/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPX_SANITIZE=ON -DPX_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)/asan -j $(JOBS)

test: test-deps release asan bench-smoke
	ctest --test-dir $(BUILD_DIR)/release --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD_DIR)/asan --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory windows-test
	@$(MAKE) --no-print-directory fuzz-smoke

# The two programs for 64-bit Windows, statically linked, and the test suite for Wine.
windows: deps
	@scripts/install-deps.sh --sources $(WINDOWS_PACKAGES)
	@JOBS=$(JOBS) scripts/windows-deps.sh $(WINDOWS_DEPS_DIR)
	@cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_WERROR=ON \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DPX_WINDOWS_DEPS=$(abspath $(WINDOWS_DEPS_DIR))/prefix >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The Windows test suite under Wine, then the Windows programs against the native ones. One Wine
# server of the build tree's Wine prefix is kept for the whole run (each test is a process of its
# own) and stopped after it; the first start makes the prefix (about ten seconds). The server
# and the services that the start brings up hold no pipe of make's, which would never close.
windows-test: windows release
	@mkdir -p $(WINDOWS_DIR)/wineprefix
	@$(WINE_ENV) $(dir $(WINE))wineserver -k 2>/dev/null || true
	@$(WINE_ENV) $(dir $(WINE))wineserver -p </dev/null >/dev/null 2>&1
	@$(WINE_ENV) $(WINE) wineboot -i </dev/null >/dev/null 2>&1
	@status=0; \
	  ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS) || status=1; \
	  $(WINE_ENV) scripts/windows-e2e.sh $(BUILD_DIR)/release $(WINDOWS_DIR) || status=1; \
	  $(WINE_ENV) $(dir $(WINE))wineserver -k; exit $$status

# The Windows zip (both programs, README, the manual pages as text) and the Debian package.
dist: release windows
	@scripts/install-deps.sh $(DIST_PACKAGES)
	@rm -rf $(DIST_DIR) && mkdir -p $(DIST_DIR)/$(WINDOWS_ZIP)
	@cmake --install $(WINDOWS_DIR) --prefix $(abspath $(DIST_DIR))/windows-install >/dev/null
	@cp $(DIST_DIR)/windows-install/bin/*.exe README.md $(DIST_DIR)/$(WINDOWS_ZIP)/
	@for page in docs/man/*.1; do \
	  groff -t -man -Tutf8 -P-cbou $$page >$(DIST_DIR)/$(WINDOWS_ZIP)/$$(basename $$page .1).txt; \
	done
	@cd $(DIST_DIR) && rm -rf windows-install && zip -qr $(WINDOWS_ZIP).zip $(WINDOWS_ZIP) && \
	  rm -rf $(WINDOWS_ZIP)
	@cpack --config $(BUILD_DIR)/release/CPackConfig.cmake -B $(abspath $(DIST_DIR)) >/dev/null
	@rm -rf $(DIST_DIR)/_CPack_Packages
	@ls -1 $(DIST_DIR)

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

# The two programs alone (no tests, no benchmarks), all in $(RUN_DIR)/bin.
run: deps
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_WERROR=ON -DPX_TESTS=OFF \
	  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(abspath $(RUN_DIR))/bin >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS) --target px2dspx dspx-inspect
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
