# The project's commands: `make run` and `make test`; the rest are for developers.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZERS = build-asan/bin/fuzz_text_to_number build-asan/bin/fuzz_real_to_text build-asan/bin/fuzz_round_trip
# The exhaustive checks are opt-in: `make exhaustive` runs them.
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS) -LE exhaustive

.PHONY: deps configure build test test-cpus test-desktops test-debian13 test-debian-testing test-windows windows run screenshot package package-check bench bench-startup bench-windows allsingles roundtrip exhaustive fuzz clean

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev -j $(JOBS)

# Everything in the x87 build, the calculator and the toolkit-free window library built and tested with Qt kept out,
# the calculator again with the exact integer arithmetic, the calculator for arm64
# and i386 where their cross tools are installed, then everything under AddressSanitizer and
# UndefinedBehaviorSanitizer with the fuzz targets' corpora and short fuzzing runs.
test: build
	cd build && $(CTEST)
	cmake --preset window
	cmake --build --preset window -j $(JOBS)
	ctest --preset window -j $(JOBS)
	cmake --preset soft
	cmake --build --preset soft -j $(JOBS)
	cd build-soft && $(CTEST)
	JOBS=$(JOBS) bash tools/test-cpus.sh --if-present
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The desktop tests that need packages which change a desktop once installed (fcitx5 and its Qt 6 front end may
# become the session's input method, Qt's GTK 3 platform theme restyles Qt programs on GNOME): installs them, then
# runs those tests, which make test skips where the packages are missing.
test-desktops: build
	@echo "test-desktops: installing fcitx5, its Qt 6 front end and full-width addon, and qt6-gtk-platformtheme if missing;"
	@echo "test-desktops: these change a desktop (input method, Qt theme) on this machine"
	@bash tools/install-desktop-deps.sh
	cd build && ORVANTA_REQUIRE_DESKTOPS=1 $(CTEST) -L desktops

# The calculator's suite for arm64 and i386; installs the foreign architectures and cross tools it needs, saying so.
test-cpus: deps
	JOBS=$(JOBS) bash tools/test-cpus.sh --install

# `make test` and `make package` in a Debian 13 root made by mmdebstrap (cached in build/package-cache, like the
# package checks' roots), without network and in namespaces of its own. Needs root and Debian's archive.
test-debian13: deps
	JOBS=$(JOBS) bash tools/test-in-debian.sh trixie build/package-cache build/debian13

# The same in a root of Debian testing: it reports, it does not fail, as testing moves under the project.
test-debian-testing: deps
	JOBS=$(JOBS) bash tools/test-in-debian.sh forky build/package-cache build/debian-testing || \
	  echo "test-debian-testing: failed in Debian testing (reported, not a failure of the project's commands)"

# The Windows program for 64- and 32-bit Windows built with MinGW-w64, and under Wine in prefixes of its own: the
# calculator's suites and the digest, the window library's tests, the end-to-end suite (Windows 7 and 10) for
# both, the picture box against the Linux build's, the installer's silent install and uninstall; installs MinGW-w64,
# Wine with its i386 half and NSIS, saying so.
test-windows: deps
	JOBS=$(JOBS) bash tools/test-windows.sh

# The Windows program for 64- and 32-bit Windows, a zip of both and the NSIS installer, in build/windows/.
windows:
	JOBS=$(JOBS) bash tools/build-windows.sh

run: build
	@bash tools/run.sh

screenshot: build
	@bash tools/run.sh --screenshot

# The Debian package from a clean copy of the tree by dpkg-buildpackage, its tests run by dh_auto_test, checked
# by lintian: build/deb/orvanta_<version>_<arch>.deb.
package: deps
	JOBS=$(JOBS) bash tools/build-deb.sh build/deb

# The package built twice in different folders and compared byte for byte; built once more in a Debian 12 root
# that holds only its Build-Depends; then installed with apt in a fresh such root, run under Xvfb there, purged,
# and checked to be gone. The roots are made by mmdebstrap and cached in build/package-cache. Needs root and
# Debian's archive.
PACKAGE_DEB = build/package-check/a/orvanta_*_$$(dpkg --print-architecture).deb
package-check: deps
	JOBS=$(JOBS) bash tests/packaging/reproducible.sh build/package-check
	JOBS=$(JOBS) bash tests/packaging/clean_root_build.sh $(PACKAGE_DEB) build/package-cache build/package-check/clean-root
	bash tests/packaging/install_test.sh $(PACKAGE_DEB) build/package-cache build/package-check/install

# The conversions against their peers in the dev build and with the release build's flags, pinned and taken in
# turns; the tables go into bench/README.md.
bench: build
	cmake --preset bench-release
	cmake --build --preset bench-release -j $(JOBS) --target bench_conversion
	python3 bench/conversion_table.py --readme bench/README.md dev=build release=build-bench-release
	QT_QPA_PLATFORM=offscreen build/bin/bench_hostile_input
	bash bench/hostile_input_listened.sh build/bin/bench_hostile_input --idle-seconds 1 --rounds 0 --fill-by-assistive-tool 1

# Start-up, memory and click latency against the bare Qt floor and the installed peers; results in build/.
bench-startup: build
	bash bench/startup/run.sh

# The Windows program's goals under Wine: start against an empty Win32 window, idle CPU and keystrokes with 10 MiB
# pasted (bench/windows/run.sh; after make windows).
bench-windows: windows
	bash bench/windows/run.sh

allsingles: build
	build/bin/check_all_singles

roundtrip: build
	build/bin/check_round_trip

exhaustive: build
	ctest --preset exhaustive

fuzz: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target fuzz_text_to_number fuzz_real_to_text fuzz_round_trip
	bash fuzz/run.sh $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf build build-soft build-window build-asan build-arm64 build-i386 build-bench-release build-windows-x86_64 build-windows-i686
