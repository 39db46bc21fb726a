#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that are missing for what comes next:
#   install-deps.sh            building and testing everything (the default)
#   install-deps.sh programs   building only qvr and qvrstuff, as scripts/try.sh does
#   install-deps.sh windows    everything, and the mingw-w64 cross compiler and wine for qvr.exe
# When another install holds the package manager's lock, it waits for it (up to 10 minutes)
# instead of failing.
set -euo pipefail
what=${1:-tests}
# Configuring the project: the compiler, the libraries the programs use (CLI11 for qvr's command
# line, nlohmann-json for show, diff and the journal's records, xxHash for the journal's content
# hashes, Qt 6 for the window with a narrow face for its captions)
# and GoogleTest, which the default configuration looks for.
packages=(cmake ninja-build g++ libcli11-dev nlohmann-json3-dev libxxhash-dev qt6-base-dev fonts-dejavu-extra libgtest-dev)
if [ "$what" != programs ]; then
  # clang for the sanitizer build; xmllint reads the exported XML in the tests; xxhsum checks the
  # journal's hashes as a person would by hand; a virtual X
  # server runs the window's tests where there is no display; man shows the manual pages made
  # from the command table; dpkg-dev and file (for dpkg-shlibdeps) and lintian build and check
  # the Debian package; tidy checks the league site's pages and headless chromium opens them;
  # python3 runs qvr under a pseudo-terminal to answer and interrupt its questions.
  packages+=(clang libclang-rt-14-dev libxml2-utils xxhash xvfb xauth man-db dpkg-dev file lintian tidy chromium python3)
  # The site's test fetches the Nu HTML checker with npm and runs it on Java; a machine that has
  # both from elsewhere (a newer Node.js with its own npm) keeps them.
  command -v npm > /dev/null || packages+=(npm)
  command -v java > /dev/null || packages+=(default-jre-headless)
fi
if [ "$what" = windows ]; then
  # fonts-wine holds Tahoma, the Windows window's face, which its pictures and caption checks need.
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine nsis zip)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
wait_seconds=600
# apt-get waits for dpkg's lock by itself; the lock of the package lists it does not wait for,
# so updating them is tried again while another apt-get holds it.
update_lists() {
  local waited=0 log
  log=$(mktemp)
  until apt-get -o DPkg::Lock::Timeout=$wait_seconds update -qq 2>"$log"; do
    if ! grep -q 'Could not get lock' "$log" || [ $waited -ge $wait_seconds ]; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    [ $waited -eq 0 ] && echo "Another install is updating the package lists; waiting for it..."
    sleep 5
    waited=$((waited + 5))
  done
  rm -f "$log"
}

echo "Installing: ${missing[*]} (after any other install that is running now)"
update_lists
for p in "${missing[@]}"; do
  if apt-cache policy "$p" | grep -q 'Candidate: (none)' || [ -z "$(apt-cache policy "$p")" ]; then
    echo "The package $p cannot be installed from the configured sources" >&2
    exit 1
  fi
done
# dpkg's line for every file it unpacks is kept for when the install fails.
log=$(mktemp)
if ! apt-get -o DPkg::Lock::Timeout=$wait_seconds install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
echo "Installed."
