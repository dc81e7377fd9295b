#!/usr/bin/env bash
# Builds VIRLO for release in build-pkg and packs it with CPack: a Debian
# package (.deb) and a .tar.gz, written into build-pkg/. Prints the files made.
# Installs what is missing with apt-get, and only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-build-tools.sh
bash scripts/install-missing.sh dpkg-dev=dpkg-shlibdeps file=file gzip=gzip lintian=lintian
build=build-pkg
# Linked as Debian links its packages: relocations read-only once loaded.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIRLO_BUILD_TESTS=OFF \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/virlo_*.deb "$build"/virlo-*.tar.gz
(cd "$build" && cpack -G "DEB;TGZ" >/dev/null)
echo "Packages:"
ls -1 "$PWD/$build"/virlo_*.deb "$PWD/$build"/virlo-*.tar.gz
# Debian's own checker: no error, no warning.
lintian --fail-on error,warning "$build"/virlo_*.deb
