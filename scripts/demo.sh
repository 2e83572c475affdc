#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and the command-line host, and renders a demo
# signal through the whole chain.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build

build="${KESTRANI_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=OFF -DKESTRANI_BUILD_TOOLS=ON
cmake --build "$build" -j "$(nproc)" --target Kestrani_VST3 Kestrani_LV2 Kestrani_Standalone kestrani-host

mkdir -p out
render="$(bash scripts/demo-render.sh "$build/bin/kestrani-host" out/demo.wav)"
levels="$(grep '^Peak ' <<< "$render")"

artefacts="$build/Kestrani_artefacts/Release"
echo
echo "Rendered:   out/demo.wav"
echo "Levels:     $levels"
echo "VST3:       $artefacts/VST3/Kestrani.vst3"
echo "LV2:        $artefacts/LV2/Kestrani.lv2"
echo "Standalone: $artefacts/Standalone/Kestrani"
