#!/usr/bin/env bash
# Measures VIRLO on a large generated file list against the floor of its own
# input and output.
#
#   scripts/bench.sh [size_mb]        (default 10)
#
# Builds in Release in build-bench/, writes a reproducible list of about
# size_mb MiB with its configuration (virlo_listgen; reused when present for
# the same seed, size and generator), checks that it converts, and then times
# each command against its yardstick in pairs, the two run by turns:
#   (a) virlo files.txt          against the floor
#   (b) virlo files.txt /split   against the floor
#   (c) virlo files.txt /a       against cat files.txt > /dev/null
#   (d) virlo-check files.txt    against the floor, when the build has it
#   (e) virlo files.txt /html    against the floor
#   (f) virlo_line_copy          against the floor
#   (g) virlo files.txt          against virlo_line_copy
#   (h) virlo list.txt           against the floor, on the largest list of
#                                ../shared/corpus, when it is there: a real
#                                list of a real size
# The floor (virlo_io_floor) does the system work of a conversion and nothing
# else: it reads the list to its end, seeks back to its start, reads it
# again, and writes as many bytes as the command's output has (the document,
# all files of the split document, or the check's report), all in blocks of
# 256 KiB. The line copy (virlo_line_copy) is the least that any reader of a
# list does: the floor's work, plus finding every line end in both readings
# and copying the lines into the output; rows (f) and (g) show how much of a
# conversion that leaves to the program's own rules. Each pair gives a
# ratio; the script prints the median ratio with the smallest and largest,
# the median times, and the peak resident memory of (a) and (b) on lists of
# 10 and 100 MiB.
#
# Environment: BENCH_SEED (default 1), BENCH_RUNS (pairs per command, default
# 11), BENCH_DATA (folder for the lists, default ${TMPDIR:-/tmp}/virlo-bench).
# The page cache cannot be dropped without privileges, so every command runs
# once unmeasured first and all figures are for a warm cache.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

size_mb=${1:-10}
seed=${BENCH_SEED:-1}
runs=${BENCH_RUNS:-11}
data_root=${BENCH_DATA:-${TMPDIR:-/tmp}/virlo-bench}
build=$root/build-bench
small_mb=10
large_mb=100

case $size_mb in '' | *[!0-9]* | 0) echo "usage: scripts/bench.sh [size_mb]" >&2; exit 2 ;; esac
case $runs in '' | *[!0-9]* | 0) echo "BENCH_RUNS must be a positive number" >&2; exit 2 ;; esac

echo "== building (Release) in build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_BENCH=ON \
  -DVIRLO_BUILD_TESTS=OFF >/dev/null
targets=(virlo virlo_listgen virlo_runstat virlo_io_floor virlo_line_copy)
# The checker is measured once the project has it.
has_check=0
available=$(cmake --build "$build" --target help 2>/dev/null || true)
if grep -qw 'virlo-check' <<<"$available"; then
  has_check=1
  targets+=(virlo-check)
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
virlo=$build/virlo
check=$build/virlo-check
listgen=$build/bench/virlo_listgen
runstat=$build/bench/virlo_runstat
floor=$build/bench/virlo_io_floor
line_copy=$build/bench/virlo_line_copy

# list_folder SIZE: the folder of the list of SIZE MiB, written when needed;
# a list is reused only when it was written completely by this generator.
list_folder() {
  local size=$1 folder stamp
  folder=$data_root/seed${seed}-${size}mb
  stamp="seed=$seed size_mb=$size generator=$(cksum <"$root/bench/listgen.cpp")"
  if [ -f "$folder/stamp" ] && [ "$(cat "$folder/stamp")" = "$stamp" ]; then
    echo "== reusing $folder/files.txt" >&2
  else
    echo "== generating $folder/files.txt" >&2
    rm -rf "$folder"
    mkdir -p "$folder"
    "$listgen" --seed "$seed" --size-mb "$size" --out "$folder"
    printf '%s\n' "$stamp" >"$folder/stamp"
  fi
  echo "$folder"
}

clean_outputs() {  # clean_outputs FOLDER
  rm -f "$1"/files.are "$1"/files.grp "$1"/files.ipf "$1"/virlo[0-9]*.ipf "$1"/floor.out \
    "$1"/check.out "$1"/files.html "$1"/files-[0-9]*.html "$1"/line_copy.out
}

# run_measured FOLDER LABEL [--stdout FILE] -- COMMAND...: runs the command in
# FOLDER and leaves "wall cpu kib" in $measure; stops on a failure. The
# checker (label d) ends with status 1 when it has findings, which is no
# failure.
measure=""
run_measured() {
  local folder=$1 label=$2
  shift 2
  local errors status=0
  errors=$(mktemp)
  "$runstat" --dir "$folder" "$@" 2>"$errors" || status=$?
  if [ "$status" != 0 ] && { [ "$status" != 1 ] || [ "$label" != d ]; }; then
    echo "($label) failed:" >&2
    cat "$errors" >&2
    rm -f "$errors"
    exit 1
  fi
  measure=$(tail -n 1 "$errors")
  rm -f "$errors"
}

data=$(list_folder "$size_mb")
list_bytes=$(stat -c %s "$data/files.txt")

echo "== checking a conversion"
clean_outputs "$data"
log=$(mktemp)
if ! (cd "$data" && "$virlo" files.txt >"$log" 2>&1) || ! grep -q "Success" "$log" ||
  [ ! -s "$data/files.ipf" ]; then
  echo "the conversion failed:" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
areas=$(grep -o '[0-9]* Areas found' "$log" | cut -d' ' -f1)
rm -f "$log"
ipf_bytes=$(stat -c %s "$data/files.ipf")
clean_outputs "$data"
(cd "$data" && "$virlo" files.txt /split >/dev/null)
split_files=$(find "$data" -maxdepth 1 -name 'virlo[0-9]*.ipf' | wc -l)
split_bytes=$(cat "$data"/virlo[0-9]*.ipf | wc -c)
clean_outputs "$data"
(cd "$data" && "$virlo" files.txt /html >/dev/null)
html_bytes=$(stat -c %s "$data/files.html")
clean_outputs "$data"
check_bytes=0
if [ "$has_check" = 1 ]; then
  # Findings end the checker with status 1; only a failure to check stops here.
  status=0
  (cd "$data" && "$check" files.txt >check.out 2>&1) || status=$?
  if [ "$status" -gt 1 ]; then
    echo "virlo-check failed (status $status):" >&2
    cat "$data/check.out" >&2
    exit 1
  fi
  check_bytes=$(stat -c %s "$data/check.out")
  clean_outputs "$data"
fi

# run_case FOLDER KEY: one measured run of the command KEY, outputs removed
# after it. The floors write as many bytes as their command does.
run_case() {
  local folder=$1
  case $2 in
    a | g) run_measured "$folder" "$2" --stdout /dev/null -- "$virlo" files.txt ;;
    b) run_measured "$folder" b --stdout /dev/null -- "$virlo" files.txt /split ;;
    c) run_measured "$folder" c --stdout /dev/null -- "$virlo" files.txt /a ;;
    d) run_measured "$folder" d --stdout /dev/null -- "$check" files.txt ;;
    e) run_measured "$folder" e --stdout /dev/null -- "$virlo" files.txt /html ;;
    f | line_copy)
      run_measured "$folder" "$2" --stdout /dev/null -- "$line_copy" files.txt line_copy.out \
        "$ipf_bytes" ;;
    floor_a) run_measured "$folder" floor -- "$floor" files.txt floor.out "$ipf_bytes" ;;
    floor_b) run_measured "$folder" floor -- "$floor" files.txt floor.out "$split_bytes" ;;
    floor_d) run_measured "$folder" floor -- "$floor" files.txt floor.out "$check_bytes" ;;
    floor_e) run_measured "$folder" floor -- "$floor" files.txt floor.out "$html_bytes" ;;
    cat) run_measured "$folder" cat --stdout /dev/null -- cat files.txt ;;
    h) run_measured "$corpus" h --stdout /dev/null -- "$virlo" files.txt ;;
    floor_h) run_measured "$corpus" floor -- "$floor" files.txt floor.out "$corpus_ipf_bytes" ;;
  esac
  clean_outputs "$folder"
}

keys="a b c"
[ "$has_check" = 1 ] && keys="a b c d"
keys="$keys e f g"
# The largest real list, in a folder of its own as files.txt.
corpus_list=""
if [ -d "$root/../shared/corpus" ]; then
  corpus_list=$(ls -S "$root"/../shared/corpus/*/list.txt 2>/dev/null | head -n 1)
fi
if [ -n "$corpus_list" ]; then
  corpus=$data_root/corpus
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$corpus_list" "$corpus/files.txt"
  cp "$(dirname "$corpus_list")/virlo.cfg" "$corpus/virlo.cfg"
  (cd "$corpus" && "$virlo" files.txt >/dev/null)
  corpus_ipf_bytes=$(stat -c %s "$corpus/files.ipf")
  clean_outputs "$corpus"
  keys="$keys h"
fi
declare -A yardstick title_of
yardstick[a]=floor_a
yardstick[b]=floor_b
yardstick[c]=cat
yardstick[d]=floor_d
yardstick[e]=floor_e
yardstick[f]=floor_a
yardstick[g]=line_copy
yardstick[h]=floor_h
title_of[a]="virlo files.txt / floor"
title_of[b]="virlo files.txt /split / floor"
title_of[c]="virlo files.txt /a / cat"
title_of[d]="virlo-check files.txt / floor"
title_of[e]="virlo files.txt /html / floor"
title_of[f]="line copy / floor"
title_of[g]="virlo files.txt / line copy"
title_of[h]="virlo, largest corpus list / floor"
echo "== warm-up"
for k in $keys; do
  run_case "$data" "$k"
  run_case "$data" "${yardstick[$k]}"
done

declare -A wall_ratios cpu_ratios walls yard_walls rss
echo "== $runs pairs per command, command and yardstick by turns"
for k in $keys; do
  for ((round = 1; round <= runs; round++)); do
    run_case "$data" "$k"
    read -r wall cpu kib <<<"$measure"
    run_case "$data" "${yardstick[$k]}"
    read -r ywall ycpu _ <<<"$measure"
    walls[$k]="${walls[$k]:-} $wall"
    yard_walls[$k]="${yard_walls[$k]:-} $ywall"
    rss[$k]="${rss[$k]:-} $kib"
    wall_ratios[$k]="${wall_ratios[$k]:-} $(awk -v x="$wall" -v y="$ywall" 'BEGIN { print (y > 0 ? x / y : 0) }')"
    cpu_ratios[$k]="${cpu_ratios[$k]:-} $(awk -v x="$cpu" -v y="$ycpu" 'BEGIN { print (y > 0 ? x / y : 0) }')"
  done
  printf '   (%s) done\n' "$k"
done

# Peak memory on a small and a large list, to show that it does not grow
# with the list.
declare -A small_rss large_rss
small=$(list_folder "$small_mb")
large=$(list_folder "$large_mb")
for k in a b; do
  run_case "$small" "$k"
  read -r _ _ kib <<<"$measure"
  small_rss[$k]=$kib
  run_case "$large" "$k"
  read -r _ _ kib <<<"$measure"
  large_rss[$k]=$kib
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
smallest() { tr ' ' '\n' | grep . | sort -g | head -n 1; }
largest() { tr ' ' '\n' | grep . | sort -g | tail -n 1; }
mib() { awk -v k="$1" 'BEGIN { printf "%.2f", k / 1024 }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "ok" : "OVER TARGET" }'; }

cpu_model=$(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo
echo "Machine: $(nproc) cores, ${cpu_model:-unknown CPU}, Linux $(uname -r)"
printf 'List: %s (%d bytes, %.1f MiB, seed %s, %s areas)\n' "$data/files.txt" "$list_bytes" \
  "$(awk -v b="$list_bytes" 'BEGIN { print b / 1048576 }')" "$seed" "${areas:-?}"
printf 'Document %d bytes; /split: %d files, %d bytes\n' "$ipf_bytes" "$split_files" \
  "$split_bytes"
echo "$runs pairs per command after one warm-up pair, warm page cache; ratios of wall-clock"
echo "time, median of the pairs [smallest, largest], processor time (user + system) beside:"
echo
printf '  %-3s %-34s %7s %17s %8s %8s %8s\n' "" "command / yardstick" "ratio" "[spread]" \
  "cpu" "wall s" "yard s"
for k in $keys; do
  r=$(median <<<"${wall_ratios[$k]}")
  printf '  %-3s %-34s %7.2f   [%5.2f, %5.2f] %8.2f %8.4f %8.4f\n' "($k)" "${title_of[$k]}" \
    "$r" "$(smallest <<<"${wall_ratios[$k]}")" "$(largest <<<"${wall_ratios[$k]}")" \
    "$(median <<<"${cpu_ratios[$k]}")" "$(median <<<"${walls[$k]}")" \
    "$(median <<<"${yard_walls[$k]}")"
done
echo
for k in a b; do
  big=$(mib "${large_rss[$k]}")
  little=$(mib "${small_rss[$k]}")
  printf '  peak RSS (%s): %6s MiB at %d MiB, %6s MiB at %d MiB   target <= 8 %s\n' "$k" \
    "$little" "$small_mb" "$big" "$large_mb" "$(verdict "$(awk -v a="$big" -v b="$little" \
      'BEGIN { print (a > b ? a : b) }')" 8)"
done
if [ -n "$corpus_list" ]; then
  printf '  (h) is %s (%d bytes)\n' "$corpus_list" "$(stat -c %s "$corpus_list")"
fi
