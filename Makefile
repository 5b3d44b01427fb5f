BUILD ?= build
JOBS ?= 2
# ON turns compiler warnings in our own code into errors, as CI builds (.ci/run).
WERROR ?= OFF

.PHONY: all deps configure build run test bench format-check command-docs deb clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/kestrane $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DKESTRANE_BUILD_BENCH=ON -DKESTRANE_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j$(JOBS)
	bench/run-all $(BUILD)-bench

# The layout the root .clang-format gives, checked as CI checks it.
format-check: deps
	@find src tests \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run --Werror

# The table of kestrane-cli's commands in the help page and the README, made again from the
# program's own table (a test fails while they differ).
command-docs: build
	$(BUILD)/command-docs README.md resources/AppHelp/Default.htm

# The Debian package kestrane_VERSION_ARCH.deb in this folder, with its build dependencies
# installed first (scripts/build-deb).
deb:
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" scripts/build-deb

clean:
	rm -rf $(BUILD) $(BUILD)-bench
