#!/bin/sh
# Installs the Debian packages that building, running and testing need, when
# any is missing. Safe to run again: it installs nothing that is there.
set -eu

packages="make cmake g++ pkg-config qt6-base-dev qt6-multimedia-dev libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core python3 python3-fonttools"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "These Debian packages are missing and installing them needs root:$missing" >&2
  exit 1
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
