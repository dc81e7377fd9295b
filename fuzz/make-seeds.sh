#!/usr/bin/env bash
# Builds the seed corpora of the fuzz targets from the test fixtures
# (tests/cases/*/in) and the example, into build-fuzz/corpus/TARGET/ (or into the
# folder given as first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-fuzz/corpus}
mkdir -p "$out/configuration_fuzz" "$out/fold_fuzz" "$out/run_fuzz" "$out/check_fuzz" \
  "$out/suggest_fuzz" "$out/query_fuzz"

n=0
seed() {  # seed TARGET: the seed's bytes on standard input
  n=$((n + 1))
  cat > "$out/$1/seed_$n"
}

for dir in examples tests/cases/*/in; do
  [ -d "$dir" ] || continue
  # The configuration: virlo.cfg, or any other *.cfg of the fixture.
  cfg=""
  for f in "$dir"/virlo.cfg "$dir"/*.cfg; do
    if [ -f "$f" ]; then cfg=$f; break; fi
  done
  [ -n "$cfg" ] && seed configuration_fuzz < "$cfg"

  for list in "$dir"/*.txt "$dir"/*.lst "$dir"/files; do
    [ -f "$list" ] || continue
    [ "$(stat -c %s "$list")" -le 65536 ] || continue
    # The list alone, to suggest a configuration for.
    seed suggest_fuzz < "$list"
    # Descriptions: the list's lines with a limit (two bytes) in front.
    head -c 4000 "$list" | { printf '\x01\x00'; cat; } | seed fold_fuzz
    printf '\x10\x00' | cat - <(grep -a -m 20 ':' "$list" || true) | seed fold_fuzz
    # Whole runs: options byte, configuration, two NUL bytes, the list.
    if [ -n "$cfg" ]; then
      for options in '\x00' '\x01' '\x1c' '\x02' '\x15' '\x80' '\x95'; do
        { printf "$options"; cat "$cfg"; printf '\x00\x00'; cat "$list"; } | seed run_fuzz
        { printf "$options"; cat "$cfg"; printf '\x00\x00'; cat "$list"; } | seed check_fuzz
      done
    fi
  done
done
# Queries of the archive: each form of the language, and some it refuses.
while IFS= read -r query; do
  printf '%s' "$query" | seed query_fuzz
done <<'QUERIES'
zip
PKZ204G.EXE
pkz*
"standard zip archiver"
arj OR lha zip
archiver -pkzip -"for os/2"
name:pkz* area:Archivers list:"harbour light" description:nodelist
after:1995 before:1996-03-15 after:1994-06
size>1M size<=100K size=2048 size:>=1.5k
café säge
NEAR(a b) AND c NOT d ^start {a b}
zip OR
"unclosed
-only
after:1995-02-29
QUERIES
echo "seeds: $(ls "$out/configuration_fuzz" | wc -l) configuration," \
  "$(ls "$out/fold_fuzz" | wc -l) fold, $(ls "$out/run_fuzz" | wc -l) run," \
  "$(ls "$out/check_fuzz" | wc -l) check, $(ls "$out/suggest_fuzz" | wc -l) suggest," \
  "$(ls "$out/query_fuzz" | wc -l) query in $out"
