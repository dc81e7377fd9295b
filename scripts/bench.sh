#!/usr/bin/env bash
# Measures VIRLO on a large generated file list.
#
#   scripts/bench.sh [size_mb]        (default 100)
#
# Builds in Release in build-bench/, writes a reproducible list of about
# size_mb MiB with its configuration (virlo_listgen; reused when present for
# the same seed, size and generator), checks that it converts, then times, in
# rounds after one warm-up round:
#   (a) virlo files.txt          (b) virlo files.txt /split
#   (c) virlo files.txt /a       (d) cp files.txt copy.txt
#   (e) cat files.txt > /dev/null
# and, for reference, (f) a copy through user space (dd bs=256k): cp of
# coreutils 9 copies inside the kernel (copy_file_range), so (d) never
# brings the data into a process;
# and prints the medians, the ratios (a)/(d), (b)/(d), (c)/(e) and the peak
# resident memory of each command.
#
# Environment: BENCH_SEED (default 1), BENCH_RUNS (timed rounds, default 5),
# BENCH_DATA (folder for the lists, default ${TMPDIR:-/tmp}/virlo-bench).
# The page cache cannot be dropped without privileges, so every command runs
# once unmeasured first and all figures are for a warm cache.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

size_mb=${1:-100}
seed=${BENCH_SEED:-1}
runs=${BENCH_RUNS:-5}
data_root=${BENCH_DATA:-${TMPDIR:-/tmp}/virlo-bench}
build=$root/build-bench

case $size_mb in '' | *[!0-9]*) echo "usage: scripts/bench.sh [size_mb]" >&2; exit 2 ;; esac
case $runs in '' | *[!0-9]* | 0) echo "BENCH_RUNS must be a positive number" >&2; exit 2 ;; esac

echo "== building (Release) in build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_BENCH=ON \
  -DVIRLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target virlo virlo_listgen virlo_runstat >/dev/null
virlo=$build/virlo
listgen=$build/bench/virlo_listgen
runstat=$build/bench/virlo_runstat

# The list: reused only when it was written completely by this generator.
data=$data_root/seed${seed}-${size_mb}mb
stamp="seed=$seed size_mb=$size_mb generator=$(cksum <"$root/bench/listgen.cpp")"
if [ -f "$data/stamp" ] && [ "$(cat "$data/stamp")" = "$stamp" ]; then
  echo "== reusing $data/files.txt"
else
  echo "== generating $data/files.txt"
  rm -rf "$data"
  mkdir -p "$data"
  "$listgen" --seed "$seed" --size-mb "$size_mb" --out "$data"
  printf '%s\n' "$stamp" >"$data/stamp"
fi
list_bytes=$(stat -c %s "$data/files.txt")

clean_outputs() {
  rm -f "$data"/files.are "$data"/files.grp "$data"/files.ipf "$data"/virlo[0-9]*.ipf \
    "$data"/copy.txt
}

# run_measured LABEL [--stdout FILE] -- COMMAND...: runs the command in the
# data folder and leaves "wall cpu kib" in $measure; stops on a failure.
measure=""
run_measured() {
  local label=$1
  shift
  local errors
  errors=$(mktemp)
  if ! "$runstat" --dir "$data" "$@" 2>"$errors"; then
    echo "($label) failed:" >&2
    cat "$errors" >&2
    rm -f "$errors"
    exit 1
  fi
  measure=$(tail -n 1 "$errors")
  rm -f "$errors"
}

# run_case KEY: one measured run of the command KEY, outputs removed after it.
run_case() {
  case $1 in
    a) run_measured a --stdout /dev/null -- "$virlo" files.txt ;;
    b) run_measured b --stdout /dev/null -- "$virlo" files.txt /split ;;
    c) run_measured c --stdout /dev/null -- "$virlo" files.txt /a ;;
    d) run_measured d -- cp files.txt copy.txt ;;
    e) run_measured e --stdout /dev/null -- cat files.txt ;;
    f) run_measured f -- dd if=files.txt of=copy.txt bs=256k status=none ;;
  esac
  clean_outputs
}
declare -A title_of
title_of[a]="virlo files.txt"
title_of[b]="virlo files.txt /split"
title_of[c]="virlo files.txt /a"
title_of[d]="cp files.txt copy.txt"
title_of[e]="cat files.txt > /dev/null"
title_of[f]="dd bs=256k (reference)"
keys="a b c d e f"

echo "== checking a conversion"
clean_outputs
log=$(mktemp)
if ! (cd "$data" && "$virlo" files.txt >"$log" 2>&1) || ! grep -q "Success" "$log" ||
  [ ! -s "$data/files.ipf" ]; then
  echo "the conversion failed:" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
areas=$(grep -o '[0-9]* Areas found' "$log" | cut -d' ' -f1)
ipf_bytes=$(stat -c %s "$data/files.ipf")
rm -f "$log"
clean_outputs
(cd "$data" && "$virlo" files.txt /split >/dev/null)
split_files=$(find "$data" -maxdepth 1 -name 'virlo[0-9]*.ipf' | wc -l)
clean_outputs

echo "== warm-up round"
for k in $keys; do run_case "$k"; done

declare -A times cpus rss
echo "== $runs timed rounds"
for ((round = 1; round <= runs; round++)); do
  for k in $keys; do
    run_case "$k"
    read -r wall cpu kib <<<"$measure"
    times[$k]="${times[$k]:-} $wall"
    cpus[$k]="${cpus[$k]:-} $cpu"
    rss[$k]="${rss[$k]:-} $kib"
  done
  printf '   round %d done\n' "$round"
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { tr ' ' '\n' | grep . | sort -g | tail -n 1; }

declare -A med med_cpu peak
for k in $keys; do
  med[$k]=$(median <<<"${times[$k]}")
  med_cpu[$k]=$(median <<<"${cpus[$k]}")
  peak[$k]=$(largest <<<"${rss[$k]}")
done

cpu=$(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo
echo "Machine: $(nproc) cores, ${cpu:-unknown CPU}, Linux $(uname -r)"
printf 'List: %s (%d bytes, %.1f MiB, seed %s, %s areas); document %d bytes; /split: %d files\n' \
  "$data/files.txt" "$list_bytes" "$(awk -v b="$list_bytes" 'BEGIN { print b / 1048576 }')" \
  "$seed" "${areas:-?}" "$ipf_bytes" "$split_files"
echo "Median of $runs runs after one warm-up run, warm page cache (cpu: user + system):"
echo
printf '  %-3s %-28s %10s %10s %10s %14s\n' "" "command" "wall (s)" "cpu (s)" "MiB/s" \
  "peak RSS (MiB)"
for k in $keys; do
  printf '  %-3s %-28s %10.4f %10.4f %10.1f %14.2f\n' "($k)" "${title_of[$k]}" "${med[$k]}" \
    "${med_cpu[$k]}" \
    "$(awk -v b="$list_bytes" -v t="${med[$k]}" 'BEGIN { print (t > 0 ? b / 1048576 / t : 0) }')" \
    "$(awk -v k="${peak[$k]}" 'BEGIN { print k / 1024 }')"
done
echo
ratio() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.2f", (y > 0 ? x / y : 0) }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "ok" : "OVER TARGET" }'; }
# Ratios of the wall-clock medians (the targets), with those of the processor
# times beside them: on a shared machine the latter vary less.
show_ratio() {
  local label=$1 x=$2 y=$3 target=$4 wall cpu
  wall=$(ratio "${med[$x]}" "${med[$y]}")
  cpu=$(ratio "${med_cpu[$x]}" "${med_cpu[$y]}")
  if [ -n "$target" ]; then
    printf '  %-34s %8s  (cpu %6s)   target <= %-3s %s\n' "$label" "$wall" "$cpu" "$target" \
      "$(verdict "$wall" "$target")"
  else
    printf '  %-34s %8s  (cpu %6s)   reference, no target\n' "$label" "$wall" "$cpu"
  fi
}
show_ratio "(a)/(d) conversion / copy" a d 3
show_ratio "(b)/(d) split conversion / copy" b d 3
show_ratio "(c)/(e) lists only / cat" c e 2
show_ratio "(a)/(f) conversion / dd copy" a f ""
for k in a b; do
  mib=$(awk -v k="${peak[$k]}" 'BEGIN { printf "%.2f", k / 1024 }')
  printf '  %-34s %8s                 target <= %-3s %s\n' "peak RSS ($k), MiB" "$mib" 16 \
    "$(verdict "$mib" 16)"
done
