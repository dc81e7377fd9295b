#!/usr/bin/env bash
# Installs a build of VIRLO the way a user or a package does and checks the
# result.
#
#   install_test.sh BUILD_DIR SOURCE_DIR [install|package]
#
# "install": cmake --install into a DESTDIR with the prefix /usr, then run the
#   installed program on the installed example, and render the installed
#   manual page with groff (when groff is there).
# "package": build the Debian package from the same build tree with cpack and
#   check its control fields and its contents with dpkg-deb. Ends with 77
#   (skipped) where cpack, dpkg-deb, dpkg-shlibdeps or file is missing.
# Both check that every file the installed README and documents link is
#   there, and run the guide's examples of sizes, dates and the catalogue as
#   written, with the installed program, examples and validator.
# Without a third argument both parts run (the package part only where its
# tools are there).
#
# CMAKE and CPACK in the environment name the cmake and cpack to use.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR SOURCE_DIR [install|package]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
part=${3:-all}
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/virlo-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The manual page as a package or an install holds it, gzipped or not, on
# stdout.
man_text() {
  case "$1" in
    *.gz) gzip -dc "$1" ;;
    *) cat "$1" ;;
  esac
}

# check_documents ROOT: the README and the documents under ROOT/usr/share/doc/virlo
# link only files that are installed, and the guide's examples with
# virlo-data.cfg run as written in a copy of the installed examples/, with
# the programs and the validator under ROOT.
check_documents() {
  local root=$1
  local doc=$root/usr/share/doc/virlo
  local document link target
  for document in "$doc/README.md" "$doc"/docs/*.md; do
    [ -f "$document" ] || { fail "${document#"$root"/} missing"; continue; }
    while IFS= read -r link; do
      target=${link%%#*}
      case "$target" in "" | http://* | https://*) continue ;; esac
      [ -e "$(dirname "$document")/$target" ] ||
        fail "${document#"$root"/} links $link, which is not installed"
    done < <(grep -oE '\]\([^)]+\)' "$document" | sed -E 's/^\]\((.*)\)$/\1/')
  done

  # The commands as the guide writes them, "virlo" and the validator's path
  # being those under ROOT.
  local commands
  commands=$(grep -E '^(virlo files\.txt .*/c virlo-data\.cfg|/usr/share/virlo/validate-catalogue\.py .*)$' \
             "$doc/docs/guide.md")
  grep -q '/html /c virlo-data.cfg$' <<<"$commands" ||
    fail "the guide shows no web page made with virlo-data.cfg"
  grep -q '/json /c virlo-data.cfg$' <<<"$commands" ||
    fail "the guide shows no catalogue made with virlo-data.cfg"
  local run=$work/guide-$(basename "$root")
  rm -rf "$run"
  cp -r "$doc/examples" "$run" || return
  local command status
  while IFS= read -r command; do
    [ -n "$command" ] || continue
    if [[ $command == /usr/share/virlo/validate-catalogue.py* ]]; then
      if ! python3 -c 'import jsonschema' 2>/dev/null; then
        echo "note: no python3 with jsonschema, the validator was not run"
        continue
      fi
      command=$root$command
    fi
    status=0
    (cd "$run" && virlo() { "$root/usr/bin/virlo" "$@"; } && eval "$command") \
      >"$work/guide.out" 2>"$work/guide.err" || status=$?
    [ "$status" -eq 0 ] && [ ! -s "$work/guide.err" ] ||
      fail "the guide's \"$command\" ended with status $status: $(cat "$work/guide.out" "$work/guide.err")"
  done <<<"$commands"
  grep -q 'Newest files' "$run/files.html" 2>/dev/null ||
    fail "the guide's example page with virlo-data.cfg shows no sizes and dates"
  grep -q '"size":312456' "$run/files.json" 2>/dev/null ||
    fail "the guide's example catalogue with virlo-data.cfg holds no sizes"
}

check_install() {
  local root=$work/root
  if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed"
    return
  fi

  local program=$root/usr/bin/virlo
  local checker=$root/usr/bin/virlo-check
  local archiver=$root/usr/bin/virlo-archive
  local doc=$root/usr/share/doc/virlo
  [ -x "$program" ] || fail "usr/bin/virlo missing or not executable"
  [ -x "$checker" ] || fail "usr/bin/virlo-check missing or not executable"
  [ -x "$archiver" ] || fail "usr/bin/virlo-archive missing or not executable"
  local pages=()
  for name in virlo virlo-check virlo-archive; do
    local page=""
    for candidate in "$root/usr/share/man/man1/$name.1.gz" "$root/usr/share/man/man1/$name.1"; do
      [ -f "$candidate" ] && page=$candidate
    done
    if [ -n "$page" ]; then pages+=("$page"); else fail "usr/share/man/man1/$name.1(.gz) missing"; fi
  done
  cmp -s "$doc/README.md" "$source/README.md" || fail "usr/share/doc/virlo/README.md differs from README.md"
  cmp -s "$doc/copyright" "$source/packaging/copyright" || fail "usr/share/doc/virlo/copyright missing or different"
  # The documents, screenshots and schema the README links, beside it as in
  # the source tree.
  for file in docs/guide.md docs/speed.md docs/hacking.md docs/html-page.png \
              docs/html-page-data.png docs/archive-search.png docs/catalogue.schema.json \
              docs/archive-entry.schema.json man/virlo.1 man/virlo-check.1 man/virlo-archive.1 \
              examples/virlo.cfg examples/virlo-data.cfg examples/files.txt; do
    cmp -s "$doc/$file" "$source/$file" ||
      fail "usr/share/doc/virlo/$file differs from $file or is missing"
  done
  # The schema where programs that load catalogues find it, and its validator.
  cmp -s "$root/usr/share/virlo/catalogue.schema.json" "$source/docs/catalogue.schema.json" ||
    fail "usr/share/virlo/catalogue.schema.json differs from docs/catalogue.schema.json or is missing"
  [ -x "$root/usr/share/virlo/validate-catalogue.py" ] ||
    fail "usr/share/virlo/validate-catalogue.py missing or not executable"
  # The example list is a CR LF file and must stay one.
  if [ -f "$doc/examples/files.txt" ] && ! grep -q $'\r$' "$doc/examples/files.txt"; then
    fail "installed files.txt lost its CR LF line ends"
  fi
  [ -x "$program" ] || return

  # Without arguments: the usage screen and status 0.
  local status=0
  (cd "$work" && LC_ALL=C TZ=UTC "$program" >"$work/usage.out" 2>"$work/usage.err") || status=$?
  [ "$status" -eq 0 ] || fail "virlo without arguments ended with status $status"
  grep -q '^ usage:  VIRLO  filelist' "$work/usage.out" || fail "no usage screen without arguments"

  # The installed example, converted in a folder of its own.
  local run=$work/run
  mkdir -p "$run"
  cp "$doc/examples/files.txt" "$doc/examples/virlo.cfg" "$run/" 2>/dev/null
  status=0
  (cd "$run" && LC_ALL=C TZ=UTC "$program" files.txt >"$work/run.out" 2>"$work/run.err") || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/run.err" >&2
    fail "the installed example ended with status $status"
  fi
  [ -s "$work/run.err" ] && fail "the installed example wrote to standard error: $(cat "$work/run.err")"
  [ "$(tail -c 10 "$run/files.ipf" 2>/dev/null)" = ":euserdoc." ] ||
    fail "files.ipf does not end with :euserdoc."
  [ "$(tail -c 9 "$work/run.out")" = $'\n Success' ] || fail "the console does not end with Success"
  [ -f "$run/files.are" ] && [ -f "$run/files.grp" ] || fail "files.are or files.grp not written"
  # And as a web page.
  status=0
  (cd "$run" && LC_ALL=C TZ=UTC "$program" files.txt /html >"$work/html.out" 2>"$work/html.err") ||
    status=$?
  [ "$status" -eq 0 ] || fail "the installed example with /html ended with status $status"
  [ "$(tail -c 9 "$run/files.html" 2>/dev/null | tr -d '\r')" = "</html>" ] ||
    fail "files.html does not end with </html>"

  # The installed checker on the installed example: its summary, and no file.
  rm -f "$run/files.are" "$run/files.grp" "$run/files.ipf" "$run/files.html"
  status=0
  (cd "$run" && LC_ALL=C TZ=UTC "$checker" files.txt >"$work/check.out" 2>"$work/check.err") || status=$?
  [ "$status" -le 1 ] || fail "virlo-check on the installed example ended with status $status: $(cat "$work/check.err")"
  grep -q '^files.txt: 5 areas, ' "$work/check.out" || fail "virlo-check printed no summary: $(cat "$work/check.out")"
  [ -z "$(ls "$run" | grep -v -x -e files.txt -e virlo.cfg)" ] || fail "virlo-check wrote a file"

  # The installed archive of the installed example: built, then searched.
  if [ -x "$archiver" ]; then
    status=0
    (cd "$work" && LC_ALL=C TZ=UTC "$archiver" build run -o "$work/archive.db" >"$work/archive.out" \
      2>"$work/archive.err") || status=$?
    [ "$status" -eq 0 ] || fail "virlo-archive build ended with status $status: $(cat "$work/archive.err")"
    grep -q '^.*archive.db: 1 read, 0 unchanged, 0 skipped, 0 removed; 1 list, 5 areas, 13 files' \
      "$work/archive.out" || fail "virlo-archive build said: $(cat "$work/archive.out")"
    status=0
    (cd "$work" && LC_ALL=C TZ=UTC "$archiver" search "$work/archive.db" pkz204g >"$work/search.out" \
      2>"$work/search.err") || status=$?
    [ "$status" -eq 0 ] || fail "virlo-archive search ended with status $status: $(cat "$work/search.err")"
    grep -q '^run/files.txt:38: PKZ204G.EXE ' "$work/search.out" ||
      fail "virlo-archive search found: $(cat "$work/search.out")"
  fi

  check_documents "$root"

  # The manual pages render without a single warning.
  if command -v groff >/dev/null 2>&1; then
    local page warnings
    for page in "${pages[@]}"; do
      warnings=$(man_text "$page" | groff -man -ww -z 2>&1)
      [ -z "$warnings" ] || fail "groff warns about $(basename "$page"): $warnings"
    done
  else
    echo "note: groff not found, the manual pages were not rendered"
  fi
}

package_tools_missing() {
  local tool missing=""
  for tool in "$cpack" dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  echo "$missing"
}

check_package() {
  local pkg=$work/pkg
  mkdir -p "$pkg"
  if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$pkg" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
    return
  fi
  local debs=("$pkg"/virlo_*.deb)
  if [ ! -f "${debs[0]}" ]; then
    cat "$work/cpack.log" >&2
    fail "cpack made no virlo_*.deb"
    return
  fi
  local deb=${debs[0]}

  local info
  info=$(dpkg-deb --info "$deb")
  grep -qx ' Package: virlo' <<<"$info" || fail "package name is not virlo"
  grep -qx ' Section: utils' <<<"$info" || fail "section is not utils"
  grep -qx ' Priority: optional' <<<"$info" || fail "priority is not optional"
  grep -q '^ Maintainer: .' <<<"$info" || fail "no maintainer"
  grep -q '^ Description: .' <<<"$info" || fail "no description"
  grep -q 'web page' <<<"$info" && grep -q 'catalogue' <<<"$info" ||
    fail "the description names not both the web page and the catalogue"
  grep -qx ' Suggests: python3, python3-jsonschema' <<<"$info" ||
    fail "the package does not suggest what the validator of catalogues needs"
  local depends
  depends=$(grep '^ Depends:' <<<"$info")
  grep -q 'libc6' <<<"$depends" || fail "Depends lacks libc6: $depends"
  grep -q 'libstdc++6' <<<"$depends" || fail "Depends lacks libstdc++6: $depends"
  grep -q 'libsqlite3-0' <<<"$depends" || fail "Depends lacks libsqlite3-0: $depends"
  grep -q 'libcpp-httplib' <<<"$depends" || fail "Depends lacks libcpp-httplib: $depends"
  # Every line of a control field written by hand stays under 80 characters
  # (the dependencies, found by dpkg-shlibdeps, are one line however long).
  if grep -v '^ Depends:' <<<"$info" | awk 'length > 80 { bad = 1 } END { exit !bad }'; then
    fail "a control field line is longer than 80 characters"
  fi

  local contents
  contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
  for path in ./usr/bin/virlo ./usr/bin/virlo-check ./usr/bin/virlo-archive \
              ./usr/share/doc/virlo/README.md ./usr/share/doc/virlo/docs/archive-search.png \
              ./usr/share/doc/virlo/docs/guide.md \
              ./usr/share/doc/virlo/copyright ./usr/share/doc/virlo/changelog.gz \
              ./usr/share/doc/virlo/examples/virlo.cfg \
              ./usr/share/doc/virlo/examples/files.txt \
              ./usr/share/virlo/catalogue.schema.json ./usr/share/virlo/validate-catalogue.py; do
    grep -qx "$path" <<<"$contents" || fail "package lacks $path"
  done
  for name in virlo virlo-check virlo-archive; do
    grep -qxE "\./usr/share/man/man1/$name\.1(\.gz)?" <<<"$contents" ||
      fail "package lacks usr/share/man/man1/$name.1.gz"
  done

  # The packed example list keeps its bytes.
  mkdir -p "$work/unpacked"
  dpkg-deb --extract "$deb" "$work/unpacked"
  cmp -s "$work/unpacked/usr/share/doc/virlo/examples/files.txt" "$source/examples/files.txt" ||
    fail "the packed files.txt differs from examples/files.txt"
  # The package itself, unpacked: what its documents link, and the guide's
  # examples with its programs.
  check_documents "$work/unpacked"

  # What Debian's own checker says: no error and no warning.
  if command -v lintian >/dev/null 2>&1; then
    if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
      cat "$work/lintian.log" >&2
      fail "lintian reports errors or warnings on the package"
    fi
  else
    echo "note: lintian not found, the package was not checked by it"
  fi
}

case "$part" in
  install) check_install ;;
  package|all)
    [ "$part" = all ] && check_install
    missing=$(package_tools_missing)
    if [ -n "$missing" ]; then
      echo "SKIP: the package check needs:$missing"
      [ "$part" = package ] && [ "$failures" -eq 0 ] && exit 77
    else
      check_package
    fi
    ;;
  *) echo "unknown part: $part" >&2; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install checks passed ($part)"
