# Quorvik Plus: `make` builds, `make test` builds and runs every test
# (also under AddressSanitizer and UndefinedBehaviorSanitizer) and the LTO build
# that checks the one-definition rule,
# `make run` starts ZORUR, the start menu, from the diskette in build/dist;
# `make run TUTOR=addition` starts that tutor directly; `make deb` builds the
# Debian package; `make bench` measures start-up, steps and memory against
# their goals.

TUTOR ?=
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps test test-plain test-sanitize test-odr test-web web bench run deb clean

# Emscripten's tools run on Debian's node modules, whichever node comes first on PATH.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

all: build

# The Debian packages that are missing, installed first (sudo when not root):
# every group for the tests, the benchmark and the package.
deps:
	@scripts/debian-packages

build/CMakeCache.txt:
	cmake -S . -B build -G Ninja -DQUORVIK_WERROR=ON

# Everything, the tests too (a build/ that make run began without them gets them).
build: build/CMakeCache.txt
	@grep -q '^BUILD_TESTING:BOOL=ON' build/CMakeCache.txt || cmake -S . -B build -DBUILD_TESTING=ON
	cmake --build build -j $(JOBS)

build-sanitize/CMakeCache.txt:
	cmake -S . -B build-sanitize -G Ninja -DQUORVIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUORVIK_WERROR=ON

build-odr/CMakeCache.txt:
	cmake -S . -B build-odr -G Ninja -DQUORVIK_ODR_CHECK=ON -DQUORVIK_WERROR=ON

test: deps
	$(MAKE) test-plain test-sanitize test-odr test-web

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize/CMakeCache.txt
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Everything linked with LTO: a type defined twice with two meanings fails the build.
test-odr: build-odr/CMakeCache.txt
	cmake --build build-odr -j $(JOBS)

# Start-up, lesson steps, terminal bytes, window and memory against their
# yardsticks and goals; not part of `make test`.
bench: deps build
	cmake --build build --target bench
	@if [ -d web/node_modules ]; then node bench/web_first_frame.mjs; else echo "web edition: skipped, it needs make web and make test-web's npm modules"; fi

# The web edition: the tutors and the start menu as one page, in build-web/site/
# (the rest of build-web/ is CMake's).
# The npm modules first where npm is: Closure, which minifies the page's script, is one.
build-web/CMakeCache.txt: $(if $(shell command -v npm),web/node_modules/.package-lock.json)
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIK_WERROR=ON

web: build-web/CMakeCache.txt
	$(EMSCRIPTEN_ENV) cmake --build build-web -j $(JOBS)
	@echo "The web edition is in build-web/site/ (index.html and the programs' quorvik.js and quorvik.wasm): publish that folder."
	@echo "Open it with:  cd build-web/site && python3 -m http.server 8000   then http://localhost:8000/"
	@echo "(or index.html?tutor=addition, subtraction, multiplication, division for one tutor)"

# The page in Debian's browser, driven by puppeteer-core (which downloads no
# browser of its own); skipped where Emscripten or the browser is missing.
WEB_BROWSER := $(firstword $(wildcard /usr/bin/chromium-headless-shell /usr/bin/chromium))

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

test-web:
ifeq ($(and $(shell command -v emcc),$(WEB_BROWSER),$(shell command -v npm)),)
	@echo "test-web: skipped, it needs emscripten, a Chromium browser and npm (scripts/debian-packages installs them)"
else
	$(MAKE) build web web/node_modules/.package-lock.json
	node --test tests/web/
endif

# Only what running needs: the packages of the run group, and the programs
# on the diskette without the tests.
run:
	@scripts/debian-packages run
	@[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DQUORVIK_WERROR=ON -DBUILD_TESTING=OFF
	cmake --build build -j $(JOBS) --target dist
ifeq ($(TUTOR),)
	./build/dist/ZORUR
else
	./build/bin/$(TUTOR)
endif

# The Debian package, in build/package/: apt install ./build/package/quorvik-plus_*.deb
# Only what building and packaging need, and the programs without the tests
# (build-deb/ is a build of its own, so build/ keeps its tests).
deb:
	@scripts/debian-packages run package
	@[ -f build-deb/CMakeCache.txt ] || cmake -S . -B build-deb -G Ninja -DQUORVIK_WERROR=ON -DBUILD_TESTING=OFF
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB -B $(CURDIR)/build/package

clean:
	rm -rf build build-sanitize build-odr build-web build-deb
