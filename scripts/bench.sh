#!/usr/bin/env bash
# Builds the Release benchmarks and measures processBlock per stereo frame, with the defaults
# and with everything on, at 44.1, 48 and 96 kHz and blocks of 32 to 2048 frames.
# ns_per_frame: CPU time per stereo frame. rt_factor: instances one core could run in real time.
# Extra arguments go to Google Benchmark, e.g. --benchmark_filter='everything:1/rate:48000'.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build="${KESTRANI_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_BENCHMARKS=ON
cmake --build "$build" -j "$(nproc)" --target kestrani-bench kestrani-editor-bench kestrani-image-bench

# The benchmarks build processors, whose preset service would create the real preset folders.
export KESTRANI_PRESET_ROOT="$(mktemp -d)"
trap 'rm -rf "$KESTRANI_PRESET_ROOT"' EXIT

"$build/bin/kestrani-bench" --benchmark_min_time=0.3 "$@"
# The editor: building and painting it, and its message-thread time while the arcs move.
"$build/bin/kestrani-editor-bench" --benchmark_min_time=0.3
# The artwork: the background's decode as embedded and as other encodings would give it.
"$build/bin/kestrani-image-bench" --benchmark_min_time=0.3
