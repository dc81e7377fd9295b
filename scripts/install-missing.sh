#!/usr/bin/env bash
# Installs, with apt-get, those of the named Debian packages that are missing.
#
#   scripts/install-missing.sh PACKAGE[=PROBE]...
#
# PROBE tells whether a package is there: a command name (found on the PATH)
# or an absolute path (it exists). Without one the package database is asked.
set -euo pipefail
missing=()
for wanted in "$@"; do
  package=${wanted%%=*}
  probe=""
  [[ $wanted == *=* ]] && probe=${wanted#*=}
  if [ -z "$probe" ]; then
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' && continue
  elif [[ $probe == /* ]]; then
    [ -e "$probe" ] && continue
  else
    command -v "$probe" >/dev/null 2>&1 && continue
  fi
  missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
