#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing need and that are missing.
# With "windows": also the mingw-w64 cross compiler and wine, for qvr.exe and its tests.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libcli11-dev libgtest-dev)
# show and diff write JSON through a library, never by hand.
packages+=(nlohmann-json3-dev)
# The tests read the exported XML files with a real parser, xmllint.
packages+=(libxml2-utils)
# The desktop window and its tests; a narrow face for its captions; a virtual X server to run
# it on where there is no display.
packages+=(qt6-base-dev fonts-dejavu-extra xvfb xauth)
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  for p in "${missing[@]}"; do
    if apt-cache policy "$p" | grep -q 'Candidate: (none)' || [ -z "$(apt-cache policy "$p")" ]; then
      echo "The package $p cannot be installed from the configured sources" >&2
      exit 1
    fi
  done
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
