#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display. A bare X server has no window manager, so the atoms a
# window manager would create (WM_PROTOCOLS and friends) do not exist yet; JUCE only looks them
# up, and a window made with a missing atom is refused by the server. Intern them first, on a
# server that keeps them when that first client leaves (-noreset).
set -euo pipefail

if [ -z "${KESTRANI_DISPLAY_INNER:-}" ]; then
    export KESTRANI_DISPLAY_INNER=1
    exec xvfb-run -a -s "-screen 0 2400x2100x24 -noreset" bash "$0" "$@"
fi

for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
            _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f _KESTRANI_WM_ATOM 32a -set _KESTRANI_WM_ATOM "$atom"
done
exec "$@"
