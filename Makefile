# make run   - install what is missing, build the game, its tools and generated assets, start it
# make test  - install, build everything, run every test (also under ASan+UBSan with clang)
# make bench - build and run the benchmarks
JOBS  ?= $(shell nproc)
BUILD ?= build
SAN   ?= build-san
ARGS  ?=

.PHONY: all deps configure build build-game build-san run test test-main test-san bench clean

# What `make run` needs: the game (its target pulls in the art and sound generators and what they
# draw) and the test game server for the arena. Tests and benchmarks are left to `make test`.
GAME_TARGETS := kestor arena-peer

all: build

deps:
	@bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-game: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)

build-san: deps
	cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DKESTOR_SANITIZE=ON -DKESTOR_FUZZ=ON -DKESTOR_BENCH=OFF
	cmake --build $(SAN) -j $(JOBS)

run: build-game
	./$(BUILD)/host/kestor $(ARGS)

test-main: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

test-san: build-san
	ctest --test-dir $(SAN) -j $(JOBS) --output-on-failure --timeout 600

test: test-main test-san

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD) $(SAN)
