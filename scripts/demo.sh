#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and the command-line host, and renders a demo
# signal through the whole chain.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build="${KESTRANI_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=OFF -DKESTRANI_BUILD_TOOLS=ON
cmake --build "$build" -j "$(nproc)" --target Kestrani_VST3 Kestrani_LV2 Kestrani_Standalone kestrani-host

mkdir -p out
"$build/bin/kestrani-host" --signal saw:110 --seconds 4 --bpm 120 --playing \
    --set DECIMATOR=0.6 --set DECIMATOR_BITREDUX=0.45 --set DECIMATOR_MODULATION_AMOUNT_A=0.3 \
    --set FORMANT_BYPASS=On --set FORMANT_MORPH=0.5 --set FORMANT_MODULATION_AMOUNT_B=0.5 \
    --set FILTER_CUTOFF=0.7 --set FILTER_RESONANCE=0.4 --set FILTER_CUTOFF_AMOUNT_A=0.4 \
    --set MSTR_SOFTCLIP=On --set MSTR_SOFTCLIP_SLDR=0.2 \
    --out out/demo.wav

artefacts="$build/Kestrani_artefacts/Release"
echo
echo "Rendered:   out/demo.wav"
echo "VST3:       $artefacts/VST3/Kestrani.vst3"
echo "LV2:        $artefacts/LV2/Kestrani.lv2"
echo "Standalone: $artefacts/Standalone/Kestrani"
