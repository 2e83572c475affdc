#!/usr/bin/env bash
# Renders the demo: usage demo-render.sh HOST OUT.wav, with HOST the built kestrani-host.
# A saw through the whole chain at 120 beats per minute: soft clipper, decimator with bit
# reduction, the formant bank morphing under slot B's slow triangle LFO, and a resonant low-pass
# whose cutoff follows slot A's LFO, one cycle per beat. The decimator's DC term is off and the
# output level is at -12 dB, so the render stays below -1 dBFS with no DC offset to speak of.
# The host's last line gives the result's peak, RMS and DC offset.
set -euo pipefail

"$1" --signal saw:110 --seconds 4 --bpm 120 --playing \
    --set MSTR_SOFTCLIP=On --set MSTR_SOFTCLIP_SLDR=0.2 \
    --set DECIMATOR=0.6 --set DECIMATOR_BITREDUX=0.45 --set DECIMATOR_MODULATION_AMOUNT_A=0.3 \
    --set DECIMATOR_DC=Off \
    --set FORMANT_BYPASS=On --set FORMANT_MORPH=0.5 --set FORMANT_MODULATION_AMOUNT_B=0.5 \
    --set LFO_RATEB=0.125 --set LFO_WAVEB=Tri. \
    --set FILTER_CUTOFF=0.7 --set FILTER_RESONANCE=0.4 --set FILTER_CUTOFF_AMOUNT_A=0.4 \
    --set MSTR_OUT=0.6 \
    --out "$2"
