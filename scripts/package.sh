#!/usr/bin/env bash
# Builds VIRLO for release in build-pkg and packs it with CPack: a Debian
# package (.deb) and a .tar.gz, written into build-pkg/. Prints the files made.
# Installs what is missing with apt-get, and only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-build-tools.sh
bash scripts/install-missing.sh dpkg-dev=dpkg-shlibdeps file=file gzip=gzip
build=build-pkg
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/virlo_*.deb "$build"/virlo-*.tar.gz
(cd "$build" && cpack -G "DEB;TGZ" >/dev/null)
echo "Packages:"
ls -1 "$PWD/$build"/virlo_*.deb "$PWD/$build"/virlo-*.tar.gz
