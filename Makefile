# Entry points: make run (convert the example page), make test (release + sanitizer builds).
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake ninja-build g++ libexpat1-dev libgtest-dev libgmock-dev
EXE := $(BUILD_DIR)/release/src/driver/px2dspx
EXAMPLE := examples/plant_disp.px

.PHONY: all deps release asan test run clean

all: release

deps:
	@scripts/install-deps.sh $(PACKAGES)

release: deps
	@cmake -S . -B $(BUILD_DIR)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)/release -j $(JOBS)

asan: deps
	@cmake -S . -B $(BUILD_DIR)/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPX_SANITIZE=ON -DPX_WERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)/asan -j $(JOBS)

test: release asan
	ctest --test-dir $(BUILD_DIR)/release --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD_DIR)/asan --output-on-failure -j $(JOBS)

run: release
	$(EXE) $(EXAMPLE)
	@echo "wrote examples/plant.dspx ($$(wc -c < examples/plant.dspx) bytes); first bytes:"
	@od -A d -t x1 -N 128 examples/plant.dspx

clean:
	rm -rf $(BUILD_DIR)
