#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-wqy-microhei fonts-dejavu-core fonts-tlwg-loma-ttf fonts-unifont libthai-dev
  libsqlite3-dev liblz4-dev nlohmann-json3-dev libmsgpack-dev
  libcurl4-openssl-dev libcpp-httplib-dev libfmt-dev zlib1g-dev libgif-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth python3-pil
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
