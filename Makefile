# The two set-up commands of the README are `make demo` and `make test`;
# both install what is missing first.
BUILD ?= build
JOBS ?= 2
MAKEFLAGS += --no-print-directory
# What ships, 32 and 64 bits, is built with the win32 thread model; the tests, stand-ins
# and test tools with the POSIX one, in X64, which runs the binaries of X64_SHIPPED.
X86 := $(BUILD)/x86
X64_SHIPPED := $(BUILD)/x64-shipped
X64 := $(BUILD)/x64
# The benchmarks: the tests' configuration plus Google Benchmark, whose source scripts/setup
# fetches into BENCH_SOURCE. The machines are shared: the repetitions of all benchmarks run
# interleaved in random order, so that a ratio compares times taken under the same load.
# BENCH_RUNS runs in a row are reported as the median of their ratios and their range.
BENCH_RUNS ?= 1
X64_BENCH := $(BUILD)/x64-bench
BENCH_SOURCE := $(BUILD)/bench-src
CONFIGURE := cmake --no-warn-unused-cli -S . -DCMAKE_BUILD_TYPE=Release

# A build folder configured earlier for the other thread model's compiler starts afresh:
# CMake keeps the compiler it found first.
fresh = @[ ! -d $(1) ] || grep -qs -- '-g++-$(2)"' $(1)/CMakeFiles/*/CMakeCXXCompiler.cmake || rm -rf $(1)

.PHONY: all setup build build-x86 build-x64-shipped build-x64 installer test demo fuzz bench clean
all: build

setup:
	@scripts/setup

build: build-x86 build-x64-shipped build-x64

build-x86: setup
	$(call fresh,$(X86),win32)
	$(CONFIGURE) -B $(X86) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86.cmake -DADWARDEN_TESTS=OFF >/dev/null
	cmake --build $(X86) -j $(JOBS)

build-x64-shipped: setup
	$(call fresh,$(X64_SHIPPED),win32)
	$(CONFIGURE) -B $(X64_SHIPPED) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x64-shipped.cmake -DADWARDEN_TESTS=OFF >/dev/null
	cmake --build $(X64_SHIPPED) -j $(JOBS)

build-x64: setup build-x64-shipped
	$(call fresh,$(X64),posix)
	$(CONFIGURE) -B $(X64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x64.cmake \
	  -DADWARDEN_X86_DIR=$(abspath $(X86)) -DADWARDEN_SHIPPED_DIR=$(abspath $(X64_SHIPPED)) \
	  -DADWARDEN_INSTALLER=$(abspath $(INSTALLER_X64)) >/dev/null
	cmake --build $(X64) -j $(JOBS)

# The setup programs, from what ships: Adwarden-setup.exe for every Windows, and INSTALLER_X64
# for 64-bit Windows only, which is what the tests and the demo run (Wine here has no
# 32-bit side).
INSTALLER_X64 := $(BUILD)/Adwarden-setup-x64.exe
installer: build-x86 build-x64-shipped
	installer/build $(X86) $(X64_SHIPPED) $(BUILD)

# The pure formats are fuzzed natively: for FUZZ_SECONDS each (default 60) by `make fuzz`,
# for 10 seconds each as a smoke test before the tests.
FUZZ_SECONDS ?= 60

fuzz: setup
	scripts/fuzz $(FUZZ_SECONDS) $(BUILD)

test: build installer
	scripts/fuzz 10 $(BUILD)
	scripts/wine-session $(X64)/test-prefix -- \
	  ctest --test-dir $(X64) --output-on-failure --timeout 600 $(CTEST_ARGS) \
	  || { scripts/test-digest $(X64); exit 1; }

bench: build-x64-shipped
	@scripts/setup --bench $(BENCH_SOURCE)
	$(call fresh,$(X64_BENCH),posix)
	$(CONFIGURE) -B $(X64_BENCH) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x64.cmake \
	  -DADWARDEN_X86_DIR=$(abspath $(X86)) -DADWARDEN_SHIPPED_DIR=$(abspath $(X64_SHIPPED)) \
	  -DADWARDEN_BENCHMARK_SOURCE=$$(ls -d $(abspath $(BENCH_SOURCE))/benchmark-*/ | head -n1) >/dev/null
	cmake --build $(X64_BENCH) -j $(JOBS) --target adwarden_bench
	rm -f $(BUILD)/bench-*.json
	for run in $$(seq $(BENCH_RUNS)); do \
	  scripts/wine-session $(X64_BENCH)/bench-prefix -- /usr/lib/wine/wine64 $(X64_BENCH)/bench/adwarden_bench.exe \
	    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
	    --benchmark_out=Z:$(abspath $(BUILD))/bench-$$run.json --benchmark_out_format=json || exit 1; \
	done
	scripts/bench-report $(BUILD)/bench-*.json

demo: build installer
	scripts/wine-session $(X64)/demo-prefix -- demo/run $(X64) $(abspath $(INSTALLER_X64))

clean:
	rm -rf $(BUILD)
