#!/usr/bin/env bash
# The program as a user meets it, on a virtual display with a window manager: the frame comes
# up maximised with the About box on top, Return closes the box, Alt+Q ends with 0, and a second
# start while one runs hands over to it, ends with 0 and maps no window of its own.
set -euo pipefail
zepo=$1
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"

"$zepo" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)

# The About box appears over the frame.
about=$(timeout 20 xdotool search --sync --name "Über ZEPO" | head -n 1)
frame=$(timeout 20 xdotool search --sync --name "Messen Editieren Darstellen Auswerten" | head -n 1)
[ -n "$about" ] && [ -n "$frame" ]
# The window manager maximises the frame a moment after it is mapped (later in a slow build).
for _ in $(seq 100); do
    read -r fw fh < <(xdotool getwindowgeometry "$frame" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
    [ "$fw" -ge 1000 ] && [ "$fh" -ge 700 ] && break
    sleep 0.05
done
if [ "$fw" -lt 1000 ] || [ "$fh" -lt 700 ]; then
    echo "frame is not maximised: ${fw}x${fh}"
    exit 1
fi

# A second start hands over, ends with 0 and maps no window.
set +e
timeout 10 "$zepo" >"$work/second.log" 2>&1
second=$?
set -e
if [ "$second" -ne 0 ]; then
    echo "second start returned $second"
    exit 1
fi
[ "$(xdotool search --name "Messen Editieren Darstellen Auswerten" | wc -l)" -eq 1 ]

# Return closes the About box; Alt+Q ends the program with 0.
xdotool windowactivate --sync "$about" key Return
for _ in $(seq 100); do xdotool search --name "Über ZEPO" >/dev/null 2>&1 || break; sleep 0.05; done
if xdotool search --name "Über ZEPO" >/dev/null 2>&1; then
    echo "Return did not close the About box"
    exit 1
fi
xdotool windowactivate --sync "$frame" key alt+q
set +e
for _ in $(seq 200); do kill -0 "$first" 2>/dev/null || break; sleep 0.05; done
wait "$first"
code=$?
set -e
if [ "$code" -ne 0 ]; then
    echo "Alt+Q ended with $code"
    cat "$work/first.log"
    exit 1
fi
echo "start-up, About box, second instance and Alt+Q as expected"
