#!/usr/bin/env bash
# Builds VIRLO and converts the example file list in examples/ (output in
# build/example/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-build-tools.sh
cmake -S . -B build -DVIRLO_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target virlo >/dev/null
rm -rf build/example
mkdir -p build/example
cp examples/files.txt examples/virlo.cfg build/example/
cd build/example
status=0
../virlo files.txt "The Harbour Light BBS" "$@" || status=$?
echo
echo "(exit status $status; output files in build/example/)"
