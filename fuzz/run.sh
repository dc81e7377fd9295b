#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds on its seed corpus:
#   bash fuzz/run.sh TARGET SECONDS [more libFuzzer options]
# TARGET is configuration_fuzz, fold_fuzz, run_fuzz, check_fuzz,
# suggest_fuzz or query_fuzz. Builds the targets in build-fuzz with clang++ first, and the
# seeds when they are missing. New inputs go to build-fuzz/corpus/TARGET,
# crashes to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: bash fuzz/run.sh TARGET SECONDS}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : $# ))

# Always brought up to date, so that the fuzzing runs on the current code.
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVIRLO_BUILD_FUZZERS=ON -DVIRLO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build build-fuzz -j"$(nproc)" --target "$target" >/dev/null
if [ ! -d "build-fuzz/corpus/$target" ] || [ -z "$(ls -A "build-fuzz/corpus/$target")" ]; then
  bash fuzz/make-seeds.sh
fi
mkdir -p build-fuzz/findings
# Absolute paths: the whole-run target works in a folder of its own.
root=$(pwd)
# Regressions found before are run too, as part of the corpus.
extra=()
[ -d "fuzz/regressions/$target" ] && extra+=("$root/fuzz/regressions/$target")
# The words of a configuration file help the targets that read one.
dictionary=()
case $target in
  configuration_fuzz | run_fuzz | check_fuzz)
    dictionary+=("-dict=$root/fuzz/configuration.dict") ;;
  query_fuzz)
    dictionary+=("-dict=$root/fuzz/query.dict") ;;
esac
exec "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=20000 -print_final_stats=1 "${dictionary[@]}" \
  -artifact_prefix="$root/build-fuzz/findings/$target-" "$@" \
  "$root/build-fuzz/corpus/$target" "${extra[@]}"
