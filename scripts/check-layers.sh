#!/usr/bin/env bash
# Checks that the folders of src/ include each other in one direction only:
#   base <- io <- model <- reading <- phases (config, scan, lists, html, ipf, catalogue,
#   suggest) <- run
#   <- check (virlo-check, which reads a list as virlo's run does)
#   <- archive (virlo-archive, which reads many lists as the checker does)
# A file may include its own folder and the folders of lower layers; never a
# folder above its own, nor another phase. Prints each include that breaks
# the rule and ends with 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"
layer_of() {
  case $1 in
    base) echo 0 ;; io) echo 1 ;; model) echo 2 ;; reading) echo 3 ;;
    config | scan | lists | html | ipf | catalogue | suggest) echo 4 ;; run) echo 5 ;; check) echo 6 ;;
    archive) echo 7 ;;
    *) echo 99 ;;
  esac
}
broken=0
while IFS=: read -r file _ include; do
  from=${file%%/*}
  to=$(sed -E 's/.*"([^/"]+)\/.*/\1/' <<<"$include")
  if [ "$(layer_of "$to")" -gt "$(layer_of "$from")" ] ||
     { [ "$(layer_of "$from")" -eq 4 ] && [ "$(layer_of "$to")" -eq 4 ] && [ "$from" != "$to" ]; }; then
    echo "src/$file: includes $to/ from $from/: ${include}"
    broken=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include "[^/"]+/' .  | sed 's|^\./||')
[ "$broken" -eq 0 ] && echo "layers: every include points down"
exit "$broken"
