#!/usr/bin/env bash
# Installs what the build needs on Debian 12, as root; does nothing for what is already there.
set -euo pipefail
packages=(cmake ninja-build g++ clang-14 libclang-rt-14-dev libfmt-dev libgtest-dev libgmock-dev
          libbenchmark-dev binutils libocct-foundation-dev libocct-modeling-data-dev
          libocct-modeling-algorithms-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
          nlohmann-json3-dev librsvg2-bin imagemagick libmagickcore-6.q16-6-extra)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
