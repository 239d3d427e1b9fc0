# make run   installs what is missing, builds, opens the program on the demo data
# make test  installs what is missing, builds, runs every test
# make deps | build | bench | fuzz | install
# make windows  cross-builds dist/windows/torvelin.exe and dist/torvelin-windows.zip
# make glyphs [GLYPH_FAMILY="Courier New"]  renders the glyph data again from the installed font
# make web        builds the page (WebAssembly) into dist/web
# make web-serve  serves dist/web on 127.0.0.1 (WEB_PORT, 8080 by default)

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
# The page (make web) and its tests in headless Chromium (make test-web).
DEBIAN_PACKAGES += emscripten chromium nodejs
# Building and checking the Debian package (make deb, its test, make deb-check).
DEBIAN_PACKAGES += debhelper lintian appstream libxml2-utils
# The page's icons, its precompressed copies, and nginx as its static server in the tests.
DEBIAN_PACKAGES += librsvg2-bin brotli nginx-light libnginx-mod-http-brotli-static
# The page's tests in Firefox ESR and in WebKitGTK (the driver brings the library that holds MiniBrowser).
DEBIAN_PACKAGES += firefox-esr webkit2gtk-driver

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 15

WEB_BUILD ?= build-web
WEB_DIST ?= dist/web
WEB_PORT ?= 8080

# The Windows build: cross-compiled with mingw-w64, its tests run under wine.
# Its window tests use the window driver of the Linux build.
WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DTORVELIN_WINDOW_DRIVER=$(CURDIR)/$(BUILD)/tests/window/window_driver

.PHONY: deps build run test test-sanitized test-windows fuzz bench install glyphs windows clean web web-serve test-web test-web-sanitized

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
	@# npm comes with nodejs where that is not Debian's own build
	@command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive $(APT_GET) install -y -q --no-install-recommends npm
	@cd tests/web && { [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; }
	@cd web && { [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; }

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
	$(MAKE) --no-print-directory test-web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# GCC warns of more in Release (-O3) than in the test build (-O2): under CI,
# `make test` compiles everything once more in Release with warnings as
# errors. Its tests are not run again: the suite runs on the build with debug
# information, in which the window tests resolve a run-time error's place to
# a source line.
RELEASE_BUILD ?= $(BUILD)-release
.PHONY: build-release
build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVELIN_WERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
ifdef CI
test: build-release
endif

# The native unit and scenario tests only: the quick loop while working.
.PHONY: check
check: build
	cd $(BUILD) && ctest -L '^(unit|scenario)$$' --output-on-failure -j $(JOBS)

# Every test once more, built with AddressSanitizer and UBSan, leaks checked
# (the window tests' programs too). Warnings stay warnings here: the
# instrumentation makes GCC report false ones inside the standard library.
test-sanitized: deps
	cmake -S . -B $(BUILD)-sanitize -DTORVELIN_SANITIZE=ON -DTORVELIN_WERROR=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
	    ctest --output-on-failure -j $(JOBS) --timeout 900
	$(MAKE) --no-print-directory test-web-sanitized

windows: deps
	cmake -S . -B $(WINDOWS_BUILD) $(CMAKE_FLAGS) $(WINDOWS_CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-package

# The unit, scenario and window tests of the Windows build under wine: one
# wine prefix and server, one virtual X server for the whole run.
test-windows: build windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	tests/window/run_under_xvfb.sh tests/wine/with_wine.sh \
	    ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) --timeout 600

# libFuzzer on the record reader, the drawing and the monthly CSV reader,
# FUZZ_SECONDS each. The corpus paths are absolute: the record target works
# in a scratch folder. A sanitizer's report ends the run with an error, so
# that the target fails.
FUZZ_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp ASAN_OPTIONS=halt_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTORVELIN_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_records fuzz_drawing fuzz_monthly
	mkdir -p $(BUILD)-fuzz/corpus/records $(BUILD)-fuzz/corpus/drawing $(BUILD)-fuzz/corpus/monthly
	$(FUZZ_ENV) $(BUILD)-fuzz/tests/fuzz/fuzz_records -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
	    $(CURDIR)/$(BUILD)-fuzz/corpus/records $(CURDIR)/data/demo
	$(FUZZ_ENV) $(BUILD)-fuzz/tests/fuzz/fuzz_drawing -max_total_time=$(FUZZ_SECONDS) $(CURDIR)/$(BUILD)-fuzz/corpus/drawing
	$(FUZZ_ENV) $(BUILD)-fuzz/tests/fuzz/fuzz_monthly -max_total_time=$(FUZZ_SECONDS) -max_len=32768 \
	    $(CURDIR)/$(BUILD)-fuzz/corpus/monthly $(CURDIR)/tests/tools/spreadsheet $(CURDIR)/data/demo

# The page's start is measured against a minimal program built the same way
# (bench/web_reference.c), in $(WEB_REFERENCE).
WEB_REFERENCE = $(WEB_BUILD)/bench-reference
bench: build web
	cmake --build $(BUILD) -j $(JOBS) --target bench
	rm -rf $(WEB_REFERENCE) && mkdir -p $(WEB_REFERENCE)
	$(EMSCRIPTEN_ENV) emcc -O2 -sASYNCIFY -sENVIRONMENT=web bench/web_reference.c -o $(WEB_REFERENCE)/reference.js
	cp bench/web_reference.html $(WEB_REFERENCE)/index.html
	@TORVELIN_WEB_REFERENCE=$(CURDIR)/$(WEB_REFERENCE) $(BUILD)/bench/run-benchmarks

GLYPH_FAMILY ?= Courier New
glyphs: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) "-DGLYPH_FAMILY=$(GLYPH_FAMILY)"
	cmake --build $(BUILD) -j $(JOBS) --target glyph-data

# The browser build: Debian's emscripten runs its JavaScript optimizer with
# node, which must find Debian's node modules (acorn). $(call
# web_build,FOLDER,CMAKE OPTIONS) leaves the page in FOLDER/page.
# The closure compiler is the native one of web/'s lockfile. The page's first
# screen is drawn by the native headless twin (torvelin-snapshot of $(BUILD)).
EMSCRIPTEN_ENV = NODE_PATH=$(shell dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$$' | xargs -r dirname) \
	EM_CLOSURE_COMPILER=$(CURDIR)/web/node_modules/google-closure-compiler-linux/compiler
web_build = cmake -S . -B $(BUILD) $(CMAKE_FLAGS) && cmake --build $(BUILD) -j $(JOBS) --target torvelin-snapshot && \
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(1) -DTORVELIN_BACKEND=browser -DBUILD_TESTING=OFF \
	-DTORVELIN_SNAPSHOT=$(CURDIR)/$(BUILD)/torvelin-snapshot -DCMAKE_BUILD_TYPE=MinSizeRel $(2) && \
	$(EMSCRIPTEN_ENV) cmake --build $(1) -j $(JOBS) --target torvelin-page
# The page as published: optimized across the whole program (the sanitized
# builds keep MinSizeRel).
WEB_RELEASE = -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -flto -DNDEBUG"
WEB_TEST = node --test

web: deps
	$(call web_build,$(WEB_BUILD),$(CMAKE_FLAGS) $(WEB_RELEASE))
	rm -rf $(WEB_DIST) && mkdir -p $(WEB_DIST) && cp $(WEB_BUILD)/page/* $(WEB_DIST)/

web-serve: web
	node web/tools/serve.mjs $(WEB_DIST) $(WEB_PORT)

# The page in headless Chromium, and in Firefox ESR and WebKitGTK (tests/web);
# a failing screen leaves the canvas as PNG in $(WEB_BUILD)/test-failures.
test-web: build web
	TORVELIN_WEB_DIST=$(CURDIR)/$(WEB_DIST) TORVELIN_WEB_FAILURES=$(CURDIR)/$(WEB_BUILD)/test-failures TORVELIN_BUILD=$(CURDIR)/$(BUILD) \
	    $(WEB_TEST) $(wildcard tests/web/*.test.mjs)

# The screens once more in browser builds with UBSan and with ASan.
test-web-sanitized: deps
	@for sanitizer in undefined address; do \
	    echo "browser build with -fsanitize=$$sanitizer"; \
	    $(call web_build,$(WEB_BUILD)-$$sanitizer,-DTORVELIN_SANITIZE=ON -DTORVELIN_SANITIZERS=$$sanitizer) && \
	    TORVELIN_WEB_DIST=$(CURDIR)/$(WEB_BUILD)-$$sanitizer/page TORVELIN_WEB_ANSWER_MS=60000 \
	        $(WEB_TEST) --test-name-pattern=screens tests/web/page.test.mjs || exit 1; \
	done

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
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz $(RELEASE_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) $(WEB_BUILD)-undefined $(WEB_BUILD)-address dist
