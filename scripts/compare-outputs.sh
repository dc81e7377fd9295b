#!/usr/bin/env bash
# Runs two builds of virlo on the same inputs and compares everything they
# give: console output, error output, exit status and every file written.
#
#   scripts/compare-outputs.sh [REV]     (default REV: HEAD)
#
# Builds REV (from a temporary worktree) and the working tree in Release,
# then converts the example and each list of ../shared/corpus (when it is
# there) with no option, with /split, /a, /nu and /d, and with /split /nu.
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
  cmake --build "$2" -j"$(nproc)" --target virlo >/dev/null
}
build "$work/ref-src" "$work/ref-build"
build "$root" "$root/build-compare"
ref=$work/ref-build/virlo
new=$root/build-compare/virlo

inputs=("$root/examples/files.txt|$root/examples/virlo.cfg")
if [ -d "$root/../shared/corpus" ]; then
  for dir in "$root"/../shared/corpus/*/; do
    inputs+=("$dir/list.txt|$dir/virlo.cfg")
  done
fi

differ=0
for input in "${inputs[@]}"; do
  list=${input%%|*}
  cfg=${input##*|}
  name=$(basename "$(dirname "$list")")
  for options in "" "/split" "/a" "/nu /d" "/split /nu"; do
    for side in ref new; do
      dir=$work/run-$side
      rm -rf "$dir"
      mkdir -p "$dir"
      cp "$list" "$dir/list.txt"
      cp "$cfg" "$dir/virlo.cfg"
      touch -d '1999-12-31 12:00:00 UTC' "$dir/list.txt"
      binary=$ref
      [ "$side" = new ] && binary=$new
      # shellcheck disable=SC2086
      (cd "$dir"; set +e; LC_ALL=C TZ=UTC "$binary" list.txt $options >stdout 2>stderr
       echo $? >status)
    done
    if diff -r "$work/run-ref" "$work/run-new" >/dev/null; then
      echo "same     $name $options"
    else
      echo "DIFFERS  $name $options"
      diff -r "$work/run-ref" "$work/run-new" | head -n 5
      differ=1
    fi
  done
done
exit $differ
