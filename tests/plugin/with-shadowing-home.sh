#!/usr/bin/env bash
# Runs a command with HOME holding another Kestrani LV2 bundle in ~/.lv2 (a copy of the built
# one, as a user who followed the README would have), and VST3 in ~/.vst3: the plug-in binary
# test must still load the built bundles.
#   with-shadowing-home.sh <LV2 bundle> <VST3 bundle> <command> [arguments...]
set -euo pipefail

lv2="$1"
vst3="$2"
shift 2

HOME="$(mktemp -d)"
export HOME
trap 'rm -rf "$HOME"' EXIT
mkdir -p "$HOME/.lv2" "$HOME/.vst3"
cp -r "$lv2" "$HOME/.lv2/"
cp -r "$vst3" "$HOME/.vst3/"
"$@"
