#!/usr/bin/env bash
# Builds VIRLO with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-build-tools.sh
cmake -S . -B build -DVIRLO_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
