#!/usr/bin/env bash
# The full-screen diagram on a 96-dpi X screen at QT_SCALE_FACTOR 1 and 2: it covers the whole
# screen, and at 2 its title is twice as high (and, up to the hinting of its glyphs, as wide) as
# at 1. Prints the sizes it measured.
set -euo pipefail
zepo=$(realpath "$1")
xvfb_dpi=96
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')

# The visible window of the program that covers the whole screen, within 20 s.
full_window() {
    local id geometry
    for _ in $(seq 400); do
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
            geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Position/ {p=$2} /Geometry/ {print p, $2}')
            if [ "$geometry" = "0,0 ${sw}x${sh}" ]; then echo "$id"; return 0; fi
        done
        sleep 0.05
    done
    return 0
}

# Width and height of the title: the ink above the plot area, between its left and right edges.
title_size() {
    local shot=$work/full$1.png
    # A window still being mapped has no picture yet: measure again.
    import -window "$2" "$shot" 2>/dev/null || { echo "0 0"; return 0; }
    convert "$shot" -crop "$((sw * 3 / 4 - 4))x$((sh / 7))+$((sw / 6 + 2))+0" +repage \
        -trim -format "%w %h" info:
}

measure() {
    local scale=$1 pid about frame full size
    QT_SCALE_FACTOR=$scale "$zepo" >"$work/zepo$scale.log" 2>&1 &
    pid=$!
    pids+=($pid)
    about=$(find_window "Über ZEPO")
    [ -n "$about" ] || fail "no About box at $scale"
    xdotool windowactivate --sync "$about" key Return
    for _ in $(seq 100); do [ -z "$(find_window_now "Über ZEPO")" ] && break; sleep 0.05; done
    frame=$(find_window "Messen Editieren Darstellen Auswerten")
    xdotool windowactivate --sync "$frame" key ctrl+b
    full=$(full_window "$pid")
    [ -n "$full" ] || fail "at $scale no window covers the ${sw}x${sh} screen"
    # Let it paint before taking its picture.
    for _ in $(seq 100); do
        size=$(title_size "$scale" "$full")
        [ "${size%% *}" -gt 10 ] && break
        sleep 0.05
    done
    echo "$size" >"$work/title$scale"
    xdotool mousemove $((sw / 2)) $((sh / 2)) click 1
    for _ in $(seq 100); do [ -z "$(full_window_now "$pid")" ] && break; sleep 0.05; done
    [ -z "$(full_window_now "$pid")" ] || fail "a click did not close the full-screen window at $scale"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
find_window_now() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}
full_window_now() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
        [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')" = "${sw}x${sh}" ] && echo "$id"
    done
    return 0
}

measure 1
measure 2
read -r w1 h1 <"$work/title1"
read -r w2 h2 <"$work/title2"
echo "title at scale 1: ${w1}x${h1}, at scale 2: ${w2}x${h2}"
awk -v a="$w1" -v b="$h1" -v c="$w2" -v d="$h2" 'BEGIN {
    rw = c / a; rh = d / b
    printf "ratios: width %.3f, height %.3f\n", rw, rh
    # Hinted advances round each glyph to whole pixels, which the width adds up.
    exit !(rw >= 1.85 && rw <= 2.15 && rh >= 1.9 && rh <= 2.1)
}' || fail "the title does not scale with QT_SCALE_FACTOR"
