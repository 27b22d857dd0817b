# The two set-up commands of the README are `make demo` and `make test`;
# both install what is missing first.
BUILD ?= build
JOBS ?= 2
MAKEFLAGS += --no-print-directory
X64 := $(BUILD)/x64
X86 := $(BUILD)/x86

.PHONY: all setup build build-x64 build-x86 test demo clean
all: build

setup:
	@scripts/setup

build: build-x86 build-x64

build-x86: setup
	cmake --no-warn-unused-cli -S . -B $(X86) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86.cmake -DCMAKE_BUILD_TYPE=Release -DADWARDEN_TESTS=OFF >/dev/null
	cmake --build $(X86) -j $(JOBS)

build-x64: setup
	cmake --no-warn-unused-cli -S . -B $(X64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DADWARDEN_X86_DIR=$(abspath $(X86)) >/dev/null
	cmake --build $(X64) -j $(JOBS)

test: build
	scripts/wine-session $(X64)/test-prefix -- \
	  ctest --test-dir $(X64) --output-on-failure --timeout 600 $(CTEST_ARGS)

demo: build
	scripts/wine-session $(X64)/demo-prefix -- demo/run $(X64)

clean:
	rm -rf $(BUILD)
