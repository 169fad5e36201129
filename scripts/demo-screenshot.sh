#!/bin/bash
# The README's picture: `make run` (scripts/run-demo.sh) on a virtual X
# display, the demo's first sales order typed into the address box of the
# client's window (xdotool), and that window, once it has settled, cut from
# a dump of the screen (xwd) into a PNG.
# Usage: demo-screenshot.sh [BUILD] [PICTURE]   (build, docs/demo-order.png)
set -euo pipefail

build=$(realpath "${1:-build}")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
picture=$(realpath -m "${2:-$source_dir/docs/demo-order.png}")
caption="编辑:销售订单[SO0001] - 栖格企业浏览器"
work=$(mktemp -d)
xvfb=
demo=
# A job started in the background ignores Ctrl+C, so the run ends by SIGTERM.
finish() {
    if [ -n "$demo" ]; then
        kill -TERM -- "-$demo" 2>/dev/null || true
        wait "$demo" 2>/dev/null || true
    fi
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# Waits up to 60 s for the command to succeed.
await() {
    for _ in $(seq 120); do
        "$@" && return 0
        sleep 0.5
    done
    echo "demo-screenshot: gave up waiting for: $*" >&2
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
await test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

setsid bash "$source_dir/scripts/run-demo.sh" "$build" >"$work/run.log" 2>&1 &
demo=$!
await grep -q "platform server on" "$work/run.log"
port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/run.log" | head -n 1)

window_of() { xwininfo -root -tree | grep -F "\"$1\"" | awk '{print $1}' | head -n 1; }
shown() { [ -n "$(window_of "$1")" ]; }
await shown "栖格演示平台 - 栖格企业浏览器"
# The message centre opens its window over the client's; its "×" (the last
# title button, inside the shadow margin) hides it.
await shown "栖格消息"
geometry=$(xwininfo -id "$(window_of "栖格消息")")
left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
xdotool mousemove $((left + width - 33)) $((top + 26)) click 1
# Its notice of new messages comes after the home page and takes the focus:
# keys typed before it would go to the notice.
notice_shown() {
    local id info
    for id in $(xwininfo -root -tree | grep -F '"orvicenter": ("orvicenter"' | awk '{print $1}'); do
        info=$(xwininfo -id "$id")
        [ "$(sed -n 's/.*Width: *//p' <<<"$info")" -gt 100 ] && grep -q IsViewable <<<"$info" && return 0
    done
    return 1
}
# A run without new messages shows none: give it ten seconds.
for _ in $(seq 20); do notice_shown && break; sleep 0.5; done
# The address box spans the window's second row; a click there gives the
# client the focus back.
browser=$(window_of "栖格演示平台 - 栖格企业浏览器")
xdotool mousemove 500 48 click 1
focused() { [ "$(xdotool getwindowfocus)" = "$((browser))" ]; }
await focused
xdotool key ctrl+a
xdotool type --delay 20 "quillgrid://127.0.0.1:$port/app/销售订单/1"
xdotool key Return
await shown "$caption"
window=$(window_of "$caption")
# Settled: two dumps half a second apart are the same.
settled() {
    xwd -root -silent -out "$work/next.xwd"
    if [ -f "$work/last.xwd" ] && cmp -s "$work/last.xwd" "$work/next.xwd"; then
        return 0
    fi
    mv "$work/next.xwd" "$work/last.xwd"
    sleep 0.5
    return 1
}
await settled
mkdir -p "$(dirname "$picture")"
area=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y "," w "," h}')
python3 "$source_dir/scripts/xwd_to_png.py" "$work/next.xwd" "$picture" "$area"
echo "demo-screenshot: wrote $picture"
