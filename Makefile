# The project's commands: `make run` and `make test`; the rest are for developers.
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS)

.PHONY: deps configure build test run screenshot package bench allsingles clean

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev -j $(JOBS)

# Everything in the x87 build, then the calculator again with the exact integer arithmetic.
test: build
	cd build && $(CTEST)
	cmake --preset soft
	cmake --build --preset soft -j $(JOBS)
	cd build-soft && $(CTEST)

run: build
	@bash tools/run.sh

screenshot: build
	@bash tools/run.sh --screenshot

package: build
	cmake --build --preset dev --target package

bench: build
	build/bin/bench_conversion

allsingles: build
	build/bin/check_all_singles

clean:
	rm -rf build build-soft
