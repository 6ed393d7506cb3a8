#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the example need,
# when any of them is missing (python3 runs examples/host.py; dpkg-dev and
# file let cpack find the Debian package's dependencies; clang and its
# runtime libraries build the fuzzers).
set -euo pipefail
packages=(cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
  unixodbc-dev unixodbc libsqliteodbc tdsodbc sqlite3 libsqlite3-dev libcairo2-dev
  libpango1.0-dev fontconfig fonts-liberation2 libcups2-dev poppler-utils libcli11-dev
  nlohmann-json3-dev bsdutils python3 dpkg-dev file clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
