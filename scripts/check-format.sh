#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format
# says (clang-format --style=file); lists those that are not. To format them:
#   git ls-files '*.cpp' '*.h' | xargs clang-format --style=file -i
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh clang-format=clang-format
unformatted=()
while IFS= read -r file; do
  clang-format --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted by clang-format --style=file:"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: every C++ file as .clang-format says"
