# Quick start: `make run` builds and opens the page; `make test` runs everything.
.PHONY: run test build exe bench fuzz lint clean

run:
	scripts/run.sh

test:
	tests/run.sh

build:
	scripts/install-deps.sh
	cmake -S . -B build -DQUIVENTA_TESTS=OFF >/dev/null
	cmake --build build -j$$(nproc)

exe:
	scripts/build-windows.sh

bench:
	bench/run.sh

fuzz:
	bench/fuzz.sh

lint:
	npx eslint .
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-win build-bench
