#!/usr/bin/env bash
# Opens the Standalone in a real window under Xvfb: it must show the background art at the
# window's size, and resizing it from outside (as a window manager or host does) must keep
# the editor at 630:640 within 315 x 320 .. 1890 x 1920.
#   standalone-window.sh <Standalone binary> <folder for the screenshots>
set -euo pipefail

app="$1"
shots="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$shots"

if [ -z "${KESTRANI_WINDOW_INNER:-}" ]; then
    export KESTRANI_WINDOW_INNER=1
    exec xvfb-run -a -s "-screen 0 2400x2100x24" bash "$0" "$@"
fi

# The Standalone keeps its settings under HOME: a fresh one each run, so it opens as a new user's would.
export HOME="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$HOME"' EXIT

"$app" > "$shots/standalone.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 100); do
    window="$(xdotool search --name '^Kestrani$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no Kestrani window"; exit 1; }
sleep 1.5

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

geometry() {
    xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# A fresh processor opens its editor at 409 x 415; what the window adds around it (title bar,
# the Standalone's banner, borders) is the same at every size.
read -r width height < <(geometry)
extra_width=$((width - 409))
extra_height=$((height - 415))
echo "window ${width}x${height}: the frame adds ${extra_width}x${extra_height}"
if ((extra_width < 0 || extra_width > 40 || extra_height < 0 || extra_height > 160)); then
    fail "the window does not open at the fresh editor size 409x415"
fi
border=$((extra_width / 2))

# Asks the window for a size; checks the editor inside it.
resize_to() {
    local asked_width="$1" asked_height="$2" want_width="$3" want_height="$4"
    xdotool windowsize "$window" "$asked_width" "$asked_height"
    sleep 1
    local got_width got_height
    read -r got_width got_height < <(geometry)
    local editor_width=$((got_width - extra_width)) editor_height=$((got_height - extra_height))
    echo "asked ${asked_width}x${asked_height}: editor ${editor_width}x${editor_height}"
    if ((editor_width != want_width || editor_height != want_height)); then
        fail "asked ${asked_width}x${asked_height}, editor is ${editor_width}x${editor_height}, expected ${want_width}x${want_height}"
    fi
}

# The background at the design size, compared with the art itself; the controls drawn over it
# may differ in small areas.
resize_to $((630 + extra_width)) $((640 + extra_height)) 630 640
import -window "$window" "$shots/window-630x640.png"
convert "$shots/window-630x640.png" -crop "630x640+${border}+$((640 + extra_height - border - 640))" +repage \
    "$shots/editor-630x640.png"
differing="$(compare -metric AE -fuzz 12% "$shots/editor-630x640.png" "$source_dir/resources/editorBackground_630x640.png" null: 2>&1 || true)"
differing="${differing%% *}"
echo "editor at 630x640: $differing of 403200 pixels differ from the background art"
if ! [[ "$differing" =~ ^[0-9]+$ ]] || ((differing > 403200 / 5)); then
    fail "the window does not show the background art"
fi

resize_to 1000 700 992 1008
import -window "$window" "$shots/window-992x1008.png"
resize_to 100 100 315 320
resize_to 2390 2090 1890 1920
import -window "$window" "$shots/window-1890x1920.png"
# Wider than the ratio: the width stays, the height follows it.
resize_to $((700 + extra_width)) $((640 + extra_height)) 700 711

if ! kill -0 "$pid" 2>/dev/null; then
    fail "the Standalone exited"
fi

if ((failures)); then
    echo "$failures window checks failed; screenshots in $shots"
    exit 1
fi
echo "window checks passed; screenshots in $shots"
