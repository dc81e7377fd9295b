#!/usr/bin/env bash
# Runs two builds of virlo on the same inputs and compares everything they
# give: console output, error output, exit status and every file written.
#
#   scripts/compare-outputs.sh [REV]     (default REV: HEAD)
#
# Builds REV (from a temporary worktree) and the working tree in Release,
# then converts the example and each list of ../shared/corpus (when it is
# there) with no option, with /split, /a, /nu and /d, /split /nu, /html and
# /html /split /d;
# checks each of them with virlo-check (plain, /html, /split /nu) and has a
# configuration suggested for it and for each list of ../shared/lists.
# Prints one line per run and ends with 1 when any run differs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
rev=${1:-HEAD}
work=$(mktemp -d "${TMPDIR:-/tmp}/virlo-compare.XXXXXX")
trap 'git -C "$root" worktree remove --force "$work/ref-src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

git worktree add --detach "$work/ref-src" "$rev" >/dev/null 2>&1
build() {  # build SOURCE BUILD_DIR
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$2" -j"$(nproc)" --target virlo virlo-check >/dev/null
}
build "$work/ref-src" "$work/ref-build"
build "$root" "$root/build-compare"
ref=$work/ref-build
new=$root/build-compare

inputs=("$root/examples/files.txt|$root/examples/virlo.cfg")
if [ -d "$root/../shared/corpus" ]; then
  for dir in "$root"/../shared/corpus/*/; do
    inputs+=("$dir/list.txt|$dir/virlo.cfg")
  done
fi

differ=0
# run_both NAME PROGRAM LIST CFG ARGS...: runs PROGRAM of both builds in a
# fresh folder holding the list (and its configuration) and compares.
run_both() {
  local name=$1 program=$2 list=$3 cfg=$4
  shift 4
  for side in ref new; do
    dir=$work/run-$side
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$list" "$dir/list.txt"
    [ -n "$cfg" ] && cp "$cfg" "$dir/virlo.cfg"
    touch -d '1999-12-31 12:00:00 UTC' "$dir/list.txt"
    binary=$ref/$program
    [ "$side" = new ] && binary=$new/$program
    (cd "$dir"; set +e; LC_ALL=C TZ=UTC "$binary" "$@" >stdout 2>stderr
     echo $? >status)
  done
  if diff -r "$work/run-ref" "$work/run-new" >/dev/null; then
    echo "same     $name $program $*"
  else
    echo "DIFFERS  $name $program $*"
    diff -r "$work/run-ref" "$work/run-new" | head -n 5 || true
    differ=1
  fi
}

for input in "${inputs[@]}"; do
  list=${input%%|*}
  cfg=${input##*|}
  name=$(basename "$(dirname "$list")")
  for options in "" "/split" "/a" "/nu /d" "/split /nu" "/html" "/html /split /d"; do
    # shellcheck disable=SC2086
    run_both "$name" virlo "$list" "$cfg" list.txt $options
  done
  for options in "" "/html" "/split /nu"; do
    # shellcheck disable=SC2086
    run_both "$name" virlo-check "$list" "$cfg" list.txt $options
  done
  run_both "$name" virlo-check "$list" "" --suggest list.txt
done
if [ -d "$root/../shared/lists" ]; then
  for dir in "$root"/../shared/lists/*/; do
    run_both "$(basename "$dir")" virlo-check "$dir/list.txt" "" --suggest list.txt
  done
fi
exit $differ
