# make run   installs what is missing, builds, opens the program on the demo data
# make test  installs what is missing, builds, runs every test
# make deps | build | bench | fuzz | install
# make windows  cross-builds dist/windows/torvelin.exe and dist/torvelin-windows.zip
# make glyphs [GLYPH_FAMILY="Courier New"]  renders the glyph data again from the installed font

BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DTORVELIN_WERROR=ON
endif

DEBIAN_PACKAGES = g++ cmake make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
	fonts-liberation2 libpng-dev libgtest-dev libbenchmark-dev xvfb xauth libxtst-dev x11-utils desktop-file-utils man-db xfonts-base
# The Windows build and its tests (mingw-w64, wine, GoogleTest's sources).
DEBIAN_PACKAGES += g++-mingw-w64-x86-64-posix wine wine64 googletest
# The window tests and the start-up benchmark on Wayland (sway, its tools, software GL).
DEBIAN_PACKAGES += sway wtype grim jq libgl1-mesa-dri
# Building and checking the Debian package (make deb, its test, make deb-check).
DEBIAN_PACKAGES += debhelper lintian appstream libxml2-utils

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 15

# The Windows build: cross-compiled with mingw-w64, its tests run under wine.
# Its window tests use the window driver of the Linux build.
WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DTORVELIN_WINDOW_DRIVER=$(CURDIR)/$(BUILD)/tests/window/window_driver

.PHONY: deps build run test test-sanitized test-windows fuzz bench install glyphs windows clean

# A package counts as installed also while its triggers wait to run (another
# package manager may be at work); apt-get waits for that one's lock.
APT_GET = $(SUDO) apt-get -o DPkg::Lock::Timeout=600

deps:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null \
	        | grep -Eq '^install ok (installed|triggers-pending|triggers-awaited)$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(APT_GET) update -q && \
	    DEBIAN_FRONTEND=noninteractive $(APT_GET) install -y -q --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd data/demo && ../../$(BUILD)/torvelin

# The fuzzers (when clang is there) and the sanitizer build first, so that
# the plain test run's summary closes the output.
test: build
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz; \
	else echo "clang++ not found: fuzzing skipped"; fi
	$(MAKE) --no-print-directory test-sanitized
	$(MAKE) --no-print-directory test-windows
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Every test once more, built with AddressSanitizer and UBSan, leaks checked
# (the window tests' programs too). Warnings stay warnings here: the
# instrumentation makes GCC report false ones inside the standard library.
test-sanitized: deps
	cmake -S . -B $(BUILD)-sanitize -DTORVELIN_SANITIZE=ON -DTORVELIN_WERROR=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
	    ctest --output-on-failure -j $(JOBS) --timeout 900

windows: deps
	cmake -S . -B $(WINDOWS_BUILD) $(CMAKE_FLAGS) $(WINDOWS_CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-package

# The unit, scenario and window tests of the Windows build under wine: one
# wine prefix and server, one virtual X server for the whole run.
test-windows: build windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	tests/window/run_under_xvfb.sh tests/wine/with_wine.sh \
	    ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) --timeout 600

# libFuzzer on the record reader and the drawing, FUZZ_SECONDS each. The
# corpus paths are absolute: the record target works in a scratch folder.
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTORVELIN_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_records fuzz_drawing
	mkdir -p $(BUILD)-fuzz/corpus/records $(BUILD)-fuzz/corpus/drawing
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp \
	$(BUILD)-fuzz/tests/fuzz/fuzz_records -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
	    $(CURDIR)/$(BUILD)-fuzz/corpus/records $(CURDIR)/data/demo
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp \
	$(BUILD)-fuzz/tests/fuzz/fuzz_drawing -max_total_time=$(FUZZ_SECONDS) $(CURDIR)/$(BUILD)-fuzz/corpus/drawing

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench
	@$(BUILD)/bench/run-benchmarks

GLYPH_FAMILY ?= Courier New
glyphs: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) "-DGLYPH_FAMILY=$(GLYPH_FAMILY)"
	cmake --build $(BUILD) -j $(JOBS) --target glyph-data

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# make deb: the Debian package dist/torvelin_<version>_<arch>.deb (and its
# debug symbols), built with dpkg-buildpackage in a scratch copy of the tree.
.PHONY: deb deb-check
deb: deps
	rm -f dist/torvelin_*.deb dist/torvelin-dbgsym_*.deb
	JOBS=$(JOBS) packaging/build-deb.sh dist

# make deb-check: installs that package on this machine with apt, starts it
# from its desktop entry under Xvfb, purges it and checks that nothing of it
# is left.
deb-check: deb build
	tests/debian/install_and_remove.sh $(BUILD) dist/torvelin_*_$$(dpkg --print-architecture).deb

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) dist
