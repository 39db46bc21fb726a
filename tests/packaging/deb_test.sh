#!/usr/bin/env bash
# The Debian package as it is built for people: its name, what it holds and where, the
# libraries it depends on (found by dpkg-shlibdeps), stripped programs, and no error from
# lintian. Usage: deb_test.sh BUILD-FOLDER VERSION
set -u
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
passed=0
failed=0
check() {  # check DESCRIPTION WANTED GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAIL: %s\n  wanted: %s\n  got:    %s\n' "$1" "$2" "$3"; fi
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb=$out/qvrstuff_${version}_amd64.deb
check "the package's file name" "$deb" "$(ls "$out"/*.deb)"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort | tr '\n' ' ')
check "the files it installs" "/usr/bin/qvr /usr/bin/qvrstuff /usr/share/applications/qvrstuff.desktop \
/usr/share/bash-completion/completions/qvr /usr/share/doc/qvrstuff/changelog.gz /usr/share/doc/qvrstuff/copyright \
/usr/share/doc/qvrstuff/readme.txt /usr/share/icons/hicolor/scalable/apps/qvrstuff.svg /usr/share/man/man1/qvr.1.gz /usr/share/man/man1/qvrstuff.1.gz " \
  "$files"
check "its name" qvrstuff "$(dpkg-deb -f "$deb" Package)"
check "its version, the project's" "$version" "$(dpkg-deb -f "$deb" Version)"
check "its architecture" amd64 "$(dpkg-deb -f "$deb" Architecture)"
check "it recommends what loads its completion" bash-completion "$(dpkg-deb -f "$deb" Recommends)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6; do
  check "it depends on $library" yes "$(grep -qE "(^|, )$library( |,|$)" <<<"$depends" && echo yes || echo "no: $depends")"
done

mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
for program in qvr qvrstuff; do
  check "$program is stripped" "" "$(readelf -S "$out/root/usr/bin/$program" | grep -oE '\.(debug_info|symtab)' | sort -u)"
done
copyright=$out/root/usr/share/doc/qvrstuff/copyright
check "its copyright is in Debian's machine-readable form, for every file" \
  "Files: *|Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/|License: Expat|Upstream-Name: QVRStuff" \
  "$(grep -E '^(Format|Upstream-Name|Files|License):' "$copyright" | sort -u -t: -k1,1 | sort | tr '\n' '|' | sed 's/|$//')"
check "it holds the licence's whole text" yes \
  "$(sed -n 's/^ //; s/^\.$//; /^Permission is hereby/,$p' "$copyright" | cmp -s - <(sed -n '/^Permission is hereby/,$p' "$(dirname "$0")/../../LICENSE") && echo yes || echo no)"
check "the user's guide is the one made from the command table" yes \
  "$(cmp -s "$out/root/usr/share/doc/qvrstuff/readme.txt" "$build/share/readme.txt" && echo yes || echo no)"
check "qvr from the package runs" "QVRStuff $version" "$("$out/root/usr/bin/qvr" --version)"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1
  status=$?
  check "lintian finds no error (its status, its errors)" "0 0" "$status $(grep -c '^E:' "$out/lintian.log")"
  [ "$status" -eq 0 ] || cat "$out/lintian.log"
else
  check "lintian is installed (bash scripts/install-deps.sh)" yes no
fi

echo "package test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
