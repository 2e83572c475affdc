#!/usr/bin/env bash
# Installs what building and testing need on Debian, skipping what is already there.
#   install-deps.sh        everything: the build's packages and the test suite's (scripts/test.sh)
#   install-deps.sh build  only what building the plug-ins and the command-line host needs (scripts/demo.sh)
set -euo pipefail

# The plug-ins (VST3, LV2, Standalone) and the command-line host, configured with the tests and
# benchmarks off. JUCE is Debian's package, built against the system's libpng, libjpeg and
# zlib; the -dev packages are those the build includes and links (juce-modules-source depends
# on most of them, and on GL, curl and GTK ones that the build does not use), with fontconfig
# for JUCE 8's juce_graphics. The LV2 and VST3 headers are JUCE's own copies.
build_packages=(
    build-essential cmake pkg-config
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxrender-dev
    # the look-and-feel's Verdana falls back to DejaVu through fontconfig
    fonts-dejavu-core fontconfig
)

# The tests, benchmarks and sanitizer builds on top: GoogleTest and Google Benchmark, clang for
# the sanitizers and libFuzzer, lv2_validate (lv2-dev, with sord_validate from sordi), Ardour 7
# for the session tests, and the window tests' Xvfb, xdotool and screenshots (import); the
# artwork tool letters with DejaVu's extra faces.
test_packages=(
    ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    lv2-dev sordi
    ardour
    fonts-dejavu-extra xvfb xauth xdotool imagemagick x11-utils
)

case "${1:-all}" in
    build) packages=("${build_packages[@]}") ;;
    all) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: install-deps.sh [build|all]" >&2
        exit 2
        ;;
esac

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
