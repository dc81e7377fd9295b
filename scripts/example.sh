#!/usr/bin/env bash
# Builds both programs, build-example/virlo and build-example/virlo-check,
# and converts the example file list in examples/ (output in
# build-example/example/). Further arguments go to virlo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-build-tools.sh
cmake -S . -B build-example -DVIRLO_BUILD_TESTS=OFF >/dev/null
cmake --build build-example -j"$(nproc)" --target virlo virlo-check >/dev/null
rm -rf build-example/example
mkdir -p build-example/example
cp examples/files.txt examples/virlo.cfg build-example/example/
cd build-example/example
status=0
../virlo files.txt "The Harbour Light BBS" "$@" || status=$?
echo
echo "(exit status $status; output files in build-example/example/;"
echo " the programs are build-example/virlo and build-example/virlo-check)"
