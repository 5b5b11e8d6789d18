# make run   - install what is missing, build, start the editor
# make test  - install what is missing, build, run every test (also under sanitizers)
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(CI),-DWERROR=ON)

.PHONY: setup build run test test-fast test-asan bench fuzz clean pictures install package

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/glyphoramascope

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure

test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DSANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -R unit

test: test-fast test-asan

# The pictures beside the example designs, and the editor showing the menu example.
pictures: build
	@for design in examples/*.scr; do \
	    ./$(BUILD)/glyphoramascope --render "$$design" --format png -o "$${design%.scr}.png" || exit 1; \
	done
	./$(BUILD)/glyphoramascope --render examples/setup.bin --format png -o examples/setup.png
	./$(BUILD)/editor_picture examples/menu.scr examples/editor.png

# PREFIX=/usr/local by default; DESTDIR stages the files elsewhere.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the program in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	python3 bench/run.py ./$(BUILD)/glyphoramascope
	python3 bench/render.py ./$(BUILD)/glyphoramascope
	python3 bench/load_ansi.py ./$(BUILD)/glyphoramascope
	python3 bench/big_letters.py ./$(BUILD)/glyphoramascope

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
fuzz:
	bash scripts/fuzz.sh $(or $(FUZZ_SECONDS),60)
