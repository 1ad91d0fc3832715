#!/usr/bin/env bash
# Installs what building, running and testing Quillo need on Debian 12, skipping what is there.
# Usage: scripts/setup.sh [run|test]   (run: cross build and Wine only; test: everything)
set -euo pipefail
need=${1:-test}

packages=(cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 xvfb xdotool
          locales fonts-wqy-microhei unicode-data)
if [ "$need" = test ]; then
  packages+=(g++ libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev zlib1g-dev
             clang libclang-rt-14-dev imagemagick zip unzip zbar-tools x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  # Wine's recommended libraries (fonts, X extensions) are needed to draw the window.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Wine needs the Chinese locale for code page 936 and for non-ASCII file names.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
