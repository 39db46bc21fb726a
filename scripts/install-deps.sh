#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing need and that are missing.
set -euo pipefail
# qt6-base-dev: the desktop window and its tests; fonts-dejavu-extra: a narrow face for its
# captions; xvfb and xauth: running the window on a virtual X server.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libcli11-dev libgtest-dev
  qt6-base-dev fonts-dejavu-extra xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
