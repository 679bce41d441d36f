# Quorvik Plus: `make` builds, `make test` builds and runs every test
# (also under AddressSanitizer and UndefinedBehaviorSanitizer) and the LTO build
# that checks the one-definition rule,
# `make run` starts ZORUR, the start menu, from the diskette in build/dist;
# `make run TUTOR=addition` starts that tutor directly; `make deb` builds the
# Debian package.

TUTOR ?=
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps test test-plain test-sanitize test-odr run deb clean

all: build

# The Debian packages that are missing, installed first (sudo when not root).
deps:
	@scripts/debian-packages

build/CMakeCache.txt:
	cmake -S . -B build -G Ninja -DQUORVIK_WERROR=ON

build: build/CMakeCache.txt
	cmake --build build -j $(JOBS)

build-sanitize/CMakeCache.txt:
	cmake -S . -B build-sanitize -G Ninja -DQUORVIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUORVIK_WERROR=ON

build-odr/CMakeCache.txt:
	cmake -S . -B build-odr -G Ninja -DQUORVIK_ODR_CHECK=ON -DQUORVIK_WERROR=ON

test: deps
	$(MAKE) test-plain test-sanitize test-odr

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize/CMakeCache.txt
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Everything linked with LTO: a type defined twice with two meanings fails the build.
test-odr: build-odr/CMakeCache.txt
	cmake --build build-odr -j $(JOBS)

run: deps
	$(MAKE) build
ifeq ($(TUTOR),)
	cd build/dist && ./ZORUR
else
	./build/bin/$(TUTOR)
endif

# The Debian package, in build/package/: apt install ./build/package/quorvik-plus_*.deb
deb: deps
	$(MAKE) build
	cd build && cpack -G DEB -B package

clean:
	rm -rf build build-sanitize build-odr
