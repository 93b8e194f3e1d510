#!/usr/bin/env bash
# ZEPO on a Wayland compositor (weston, headless), unscaled and at scale 2: the program starts
# and maps its frame, the diagram windows draw what a 96-dpi X screen of the same size draws,
# and the full-screen window covers the output. Exits 77 (skipped) only where weston cannot
# start at all.
set -euo pipefail
ui_tests=$(realpath "$1")
zepo=$(realpath "$2")
fail() { echo "$*"; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
command -v weston >/dev/null || { echo "weston is not installed: skipped"; exit 77; }
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state ZEPO_INSTANCE_LOCK=$work/zepo.lock
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=wayland LANG=de_DE.UTF-8
unset DISPLAY QT_SCALE_FACTOR
# In a sanitizer build: what libwayland-client and the plugins Qt unloads at exit keep allocated
# cannot be told from a leak of ours (the unloaded module has no name to suppress), so leaks are
# looked for in the rest of the suite only.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for scale in 1 2; do
    socket=zepo-$scale
    weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
        --scale="$scale" --idle-time=0 >"$work/weston$scale.log" 2>&1 &
    weston_pid=$!
    pids+=($weston_pid)
    for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
    if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
        cat "$work/weston$scale.log"
        echo "weston could not start here: skipped"
        exit 77
    fi
    export WAYLAND_DISPLAY=$socket

    # The program itself comes up, gives its frame the title and draws at the output's scale.
    WAYLAND_DEBUG=client "$zepo" >"$work/zepo$scale.log" 2>&1 &
    zepo_pid=$!
    pids+=($zepo_pid)
    started() {
        grep -q 'set_title("Messen Editieren Darstellen Auswerten")' "$work/zepo$scale.log" &&
            { [ "$scale" = 1 ] || grep -q "set_buffer_scale($scale)" "$work/zepo$scale.log"; }
    }
    for _ in $(seq 400); do
        started && break
        kill -0 "$zepo_pid" 2>/dev/null || break
        sleep 0.05
    done
    started || { tail -n 20 "$work/zepo$scale.log"; fail "ZEPO did not map its frame at scale $scale"; }
    kill "$zepo_pid"
    wait "$zepo_pid" 2>/dev/null || true

    "$ui_tests" --gtest_filter='ScreenWindows.*' >"$work/tests$scale.log" 2>&1 ||
        { cat "$work/tests$scale.log"; fail "the diagram windows differ at scale $scale"; }
    grep -E '^\[  PASSED  \]' "$work/tests$scale.log" | sed "s/^/scale $scale: /"
    kill "$weston_pid"
    wait "$weston_pid" 2>/dev/null || true
done
echo "ZEPO under weston at scales 1 and 2 as expected"
