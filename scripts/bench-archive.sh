#!/usr/bin/env bash
# Measures virlo-archive on about a million entries.
#
#   scripts/bench-archive.sh [lists]        (default 100)
#
# Builds in Release in build-bench/, writes `lists` generated lists of about
# 2 MiB (some 9,300 entries each) with their configurations (virlo_listgen,
# reused when present), and adds the real lists of ../shared (lists and
# corpus, those without a configuration too) when they are there. Then:
#   (a) virlo LIST /json on every list, one after the other, each in its own
#       folder (a list without a configuration: virlo-check --suggest first,
#       then virlo with what it suggests), on a copy of the lists: the
#       yardstick of the build;
#   (b) virlo-archive build into a new archive;
#   (c) virlo-archive build again, nothing changed;
#   (d) 200 searches of one or two words drawn from the descriptions, timed
#       in process and through the server on a loopback port, then 50 clients
#       at once, 20 searches each (virlo_archive_load);
#   (e) the archive's size on disk against the lists' bytes.
# (a) and (b) run BENCH_RUNS times by turns (default 3); the script prints
# each time (wall clock, and processor time user + system) and the median
# ratio of (b) to (a). The machine's other work shows in the wall clock:
# compare the processor times too.
#
# Environment: BENCH_RUNS, BENCH_DATA (folder for the lists and the archive,
# default ${TMPDIR:-/tmp}/virlo-bench-archive), BENCH_PORT (default 18733).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

count=${1:-100}
runs=${BENCH_RUNS:-3}
data=${BENCH_DATA:-${TMPDIR:-/tmp}/virlo-bench-archive}
port=${BENCH_PORT:-18733}
build=$root/build-bench
case $count in '' | *[!0-9]* | 0) echo "usage: scripts/bench-archive.sh [lists]" >&2; exit 2 ;; esac

echo "== building (Release) in build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_BENCH=ON \
  -DVIRLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target virlo virlo-check virlo-archive virlo_listgen \
  virlo_archive_load >/dev/null
virlo=$build/virlo
check=$build/virlo-check
archiver=$build/virlo-archive

echo "== lists in $data/lists"
mkdir -p "$data/lists"
for ((i = 1; i <= count; i++)); do
  folder=$data/lists/generated/$(printf 'list%03d' "$i")
  if [ ! -f "$folder/files.txt" ]; then
    mkdir -p "$folder"
    "$build/bench/virlo_listgen" --seed "$i" --size-mb 2 --out "$folder"
  fi
done
if [ -d "$root/../shared" ]; then
  for part in lists corpus; do
    if [ -d "$root/../shared/$part" ] && [ ! -d "$data/lists/shared-$part" ]; then
      cp -r "$root/../shared/$part" "$data/lists/shared-$part"
      chmod -R u+w "$data/lists/shared-$part"
    fi
  done
fi
list_bytes=$(find "$data/lists" -type f ! -name '*.cfg' ! -name '.*' -printf '%s\n' |
  awk '{ s += $1 } END { print s }')
list_files=$(find "$data/lists" -type f ! -name '*.cfg' ! -name '.*' | wc -l)
echo "$list_files files, $list_bytes bytes"

# Seconds with three decimals, and the processor time of the children.
now() { date +%s.%N; }
cpu() { awk '{ printf "%.2f", $14 / 100 + $15 / 100 + $16 / 100 + $17 / 100 }' /proc/$$/stat; }

# (a): every file as the archive takes it, in a copy of the lists so that
# virlo's outputs stay out of the archive's folder.
yardstick() {
  local work=$data/yardstick
  rm -rf "$work"
  cp -r "$data/lists" "$work"
  find "$work" -type f ! -name '*.cfg' ! -name '.*' | sort | while IFS= read -r list; do
    local folder name stem cfg
    folder=$(dirname "$list")
    name=$(basename "$list")
    stem=${name%.*}
    [ -n "$stem" ] || stem=$name
    if [ -f "$folder/$stem.cfg" ]; then
      cfg=$folder/$stem.cfg
    elif [ -f "$folder/virlo.cfg" ]; then
      cfg=$folder/virlo.cfg
    else
      cfg=$folder/.suggested.cfg
      "$check" --suggest "$list" >"$cfg" 2>/dev/null || continue
    fi
    (cd "$folder" && "$virlo" "$name" /c "$cfg" /json >/dev/null 2>&1) || true
  done
}

declare -a yard_times archive_times ratios
for ((run = 1; run <= runs; run++)); do
  start=$(now); cpu_start=$(cpu)
  yardstick
  yard=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')
  yard_cpu=$(awk -v a="$cpu_start" -v b="$(cpu)" 'BEGIN { printf "%.2f", b - a }')
  rm -f "$data/archive.db" "$data/archive.db-wal" "$data/archive.db-shm"
  start=$(now); cpu_start=$(cpu)
  "$archiver" build "$data/lists" -o "$data/archive.db" >"$data/build.out"
  built=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')
  built_cpu=$(awk -v a="$cpu_start" -v b="$(cpu)" 'BEGIN { printf "%.2f", b - a }')
  echo "run $run: (a) virlo /json ${yard} s (processor ${yard_cpu} s); (b) build ${built} s (processor ${built_cpu} s)"
  yard_times+=("$yard"); archive_times+=("$built")
  ratios+=("$(awk -v a="$yard" -v b="$built" 'BEGIN { printf "%.2f", b / a }')")
done
tail -1 "$data/build.out"
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "(b)/(a): median $(median "${ratios[@]}") (of ${ratios[*]})"

start=$(now)
"$archiver" build "$data/lists" -o "$data/archive.db" | tail -1
again=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }')
echo "(c) build again, nothing changed: ${again} s for $list_files files"

echo "== (d) searches"
"$archiver" serve "$data/archive.db" --port "$port" >"$data/serve.out" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q serving "$data/serve.out" 2>/dev/null && break; sleep 0.1; done
"$build/bench/virlo_archive_load" "$data/archive.db" --queries 200 --port "$port" --clients 50 \
  --requests 20
kill "$server"
wait "$server" 2>/dev/null || true
trap - EXIT

archive_bytes=$(stat -c %s "$data/archive.db")
echo "== (e) the archive: $archive_bytes bytes on disk for $list_bytes bytes of lists" \
  "($(awk -v a="$archive_bytes" -v b="$list_bytes" 'BEGIN { printf "%.2f", a / b }') times)"
