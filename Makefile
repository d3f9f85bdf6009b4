# The two set-up commands for a fresh Debian machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: run test bench fuzz build game deps configure format clean web serve-web test-web bench-web check-format

# What tools/install-deps.sh installs: the game's own needs for `make run`, the test tools for
# what builds or runs the tests and benchmarks, Clang for the fuzzers.
NEEDS = run
build test bench: NEEDS = test
fuzz: NEEDS = fuzz

deps:
	@bash tools/install-deps.sh $(NEEDS)

# The tests build with warnings as errors. `make run` leaves the folder's choice as it is, so
# switching between the two rebuilds nothing, and a fresh machine's first game is never stopped
# by a warning its compiler adds.
WERROR =
build test bench test-web bench-web: WERROR = -DPITCHSIDE_WERROR=ON

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) $(CMAKE_FLAGS) >/dev/null

# The game alone, so `make run` opens the window without building every test first.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pitchside

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: game
	@$(BUILD)/pitchside $(ARGS)

test: build
	@cd $(BUILD) && bash ../tools/with-display.sh ctest --output-on-failure -j $(JOBS) --timeout 600

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pitchside_bench
	@bash tools/with-display.sh $(BUILD)/pitchside_bench --benchmark_counters_tabular=true

# Every fuzzing target for FUZZ_SECONDS each (Clang, AddressSanitizer, UndefinedBehaviorSanitizer).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPITCHSIDE_FUZZ=ON \
	  -DPITCHSIDE_BENCH=OFF -DPITCHSIDE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The web build: WebAssembly and WebGL 2 with Debian's Emscripten, into $(WEB_BUILD)/. The first
# run also builds SDL2, Bullet and pugixml for wasm from Debian's sources (cached; see
# tools/web/build-deps.sh).
WEB_BUILD ?= build-web
PORT ?= 8080
web:
	@JOBS=$(JOBS) CMAKE_FLAGS="$(WERROR) $(CMAKE_FLAGS)" bash tools/web/build.sh $(WEB_BUILD)

serve-web: web
	@python3 tools/web/serve.py $(WEB_BUILD)/site $(PORT)

# The web build in headless Chromium, held like a phone (tests/web/browser_test.py). Where
# Chromium cannot be installed at all the test is skipped, saying so; a browser that is there and
# fails fails the target.
test-web: web
	@if bash tools/install-deps.sh browser; then \
	  python3 tests/web/browser_test.py $(WEB_BUILD); \
	else \
	  echo "test-web: SKIPPED, the browser test did not run: Chromium cannot be installed on this machine" >&2; \
	fi

# Download size and the match's frame rate in the browser.
bench-web: web
	@bash tools/install-deps.sh browser
	@python3 bench/web_bench.py $(WEB_BUILD)

format:
	@bash tools/install-deps.sh format
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails, naming each place, where a tracked source is not as clang-format would write it.
check-format:
	@bash tools/install-deps.sh format
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	@rm -rf $(BUILD)
