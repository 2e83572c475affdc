#!/usr/bin/env bash
# Installs what building and testing need on Debian, skipping what is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libgl-dev libcurl4-openssl-dev lv2-dev sordi
    ardour
    # the look-and-feel's Verdana falls back to DejaVu through fontconfig; the window tests
    # run the Standalone under Xvfb, drive it with xdotool and take screenshots with import
    fonts-dejavu-core fontconfig xvfb xauth xdotool imagemagick x11-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
