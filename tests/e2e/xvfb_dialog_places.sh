#!/usr/bin/env bash
# Dialogs of the common pattern under a real window manager, where the frame is real: opened and
# closed five times without moving they stay where they are, and a moved dialog reopens exactly
# where it was left, with the same size.
set -euo pipefail
zepo=$1
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"

"$zepo" >"$work/zepo.log" 2>&1 &
pids+=($!)
about=$(timeout 20 xdotool search --sync --name "Über ZEPO" | head -n 1)
frame=$(timeout 20 xdotool search --sync --name "Messen Editieren Darstellen Auswerten" | head -n 1)
xdotool windowactivate --sync "$about" key Return
for _ in $(seq 100); do xdotool search --name "Über ZEPO" >/dev/null 2>&1 || break; sleep 0.05; done

# "x y w h" of a window as the window manager placed it.
place() {
    xdotool getwindowgeometry "$1" | awk '
        /Position/ {split($2, p, ","); x = p[1]; y = p[2]}
        /Geometry/ {split($2, s, "x"); w = s[1]; h = s[2]}
        END {print x, y, w, h}'
}

# Opens the dialog with keys, waits until the window manager has placed it, prints its window.
open_dialog() {
    local keys=$1 title=$2 w
    xdotool windowactivate --sync "$frame" key "$keys"
    w=""
    for _ in $(seq 500); do  # search --sync would look only every half second
        w=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
        [ -n "$w" ] && break
        sleep 0.02
    done
    [ -n "$w" ] || { echo "$title did not open" >&2; return 1; }
    # The frame comes with the mapping; give the manager a moment to settle it.
    local last="" now
    for _ in $(seq 100); do
        now=$(place "$w")
        [ "$now" = "$last" ] && break
        last=$now
        sleep 0.02
    done
    echo "$w"
}

close_dialog() {
    local w=$1 title=$2
    xdotool windowactivate --sync "$w" key Escape
    for _ in $(seq 250); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
        sleep 0.02
    done
    echo "$title did not close" >&2
    return 1
}

failed=0
check() {
    local keys=$1 title=$2 openings=$3 w first now moved
    w=$(open_dialog "$keys" "$title")
    first=$(place "$w")
    close_dialog "$w" "$title"
    for i in $(seq 2 "$openings"); do
        w=$(open_dialog "$keys" "$title")
        now=$(place "$w")
        close_dialog "$w" "$title"
        if [ "$now" != "$first" ]; then
            echo "$title: opening $i at $now, the first at $first"
            failed=1
            return
        fi
    done
    w=$(open_dialog "$keys" "$title")
    read -r x y _ _ <<<"$first"
    xdotool windowmove --sync "$w" $((x + 37)) $((y + 23)) 2>/dev/null || true
    local last=""
    for _ in $(seq 100); do
        moved=$(place "$w")
        [ "$moved" != "$first" ] && [ "$moved" = "$last" ] && break
        last=$moved
        sleep 0.02
    done
    if [ "$moved" = "$first" ]; then
        echo "$title: could not be moved"
        failed=1
        return
    fi
    close_dialog "$w" "$title"
    w=$(open_dialog "$keys" "$title")
    now=$(place "$w")
    close_dialog "$w" "$title"
    if [ "$now" != "$moved" ]; then
        echo "$title: moved to $moved, reopened at $now"
        failed=1
        return
    fi
    echo "$title: stays at $first, reopens at $moved after a move"
}

# Five openings of one dialog; the others, which share the code, twice each.
check ctrl+r "Regressionen" 5
check ctrl+m "Mittelwerte" 2
check alt+g "Darstellungs-Optionen" 2
check alt+p "Interface und Zeitwahl" 2
exit $failed
