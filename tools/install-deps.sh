#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Usage: tools/install-deps.sh        (does nothing when everything is present)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev  # the sanitized test build (debug preset) and its sanitizer runtimes
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-comic-neue
  libbox2d-dev libglm-dev nlohmann-json3-dev espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev
  libtweeny-dev  # benchmarks only: the tween bench runs the same job on it; built without it when missing
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "Not root and no sudo: install these packages by hand: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo_cmd[@]}" apt-get update -q && "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "Could not install: ${missing[*]}" >&2
  echo "Install them by hand on Debian 12: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
