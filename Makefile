# make run   installs what is missing, builds, opens the program on the demo data
# make test  installs what is missing, builds, runs every test
# make deps | build | bench

BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DTORVELIN_WERROR=ON
endif

DEBIAN_PACKAGES = g++ cmake make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
	fonts-liberation2 libpng-dev libgtest-dev libbenchmark-dev xvfb xauth libxtst-dev x11-utils desktop-file-utils man-db

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PREFIX ?= /usr/local

.PHONY: deps build run test bench install clean

deps:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update -q && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd data/demo && ../../$(BUILD)/torvelin

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench
	@$(BUILD)/bench/run-benchmarks

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
