#!/usr/bin/env bash
# Builds VIRLO with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-build-tools.sh
# What some tests run besides the program: the validator and the browser of
# the web page's tests, and the packaging tools and lintian of the package's.
bash scripts/install-missing.sh tidy=tidy chromium=chromium dpkg-dev=dpkg-shlibdeps \
  python3-jsonschema=/usr/lib/python3/dist-packages/jsonschema \
  file=file lintian=lintian
# Ninja, where the build folder is new: it compiles the tests while the
# libraries are still compiled, where make waits for them. A build folder
# made with make stays so.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
