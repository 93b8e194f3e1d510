# Sourced by the end-to-end scripts: a private work folder, a virtual display with a window
# manager, and ZEPO's lock and state inside the work folder. Exits 77 (skipped) where no
# virtual display can start; cleans everything up at exit.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells its number; a script may set xvfb_dpi first.
Xvfb -displayfd 3 -screen 0 1024x768x24 ${xvfb_dpi:+-dpi "$xvfb_dpi"} -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
    echo "Xvfb could not start here: skipped"
    exit 77
fi
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# A window mapped before the window manager runs keeps the size it asked for, and xdotool
# activates windows only once the manager says it can: wait for both (long on a loaded machine).
# A manager that ended before it was ready is started again.
wm_ready=no
for _ in 1 2 3; do
    openbox >>"$work/openbox.log" 2>&1 &
    wm=$!
    pids+=($wm)
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
            xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "_NET_ACTIVE_WINDOW" && wm_ready=yes && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    [ "$wm_ready" = yes ] && break
done
if [ "$wm_ready" != yes ]; then
    cat "$work/openbox.log"
    echo "the window manager did not come up"
    exit 1
fi
export ZEPO_INSTANCE_LOCK=$work/zepo.lock
export XDG_STATE_HOME=$work/state  # the recovery journal: never the user's own
unset QT_QPA_PLATFORM

fail() { echo "$*"; exit 1; }

# The first visible window whose name matches, within 20 s; a search can meet a window that is just
# going away, so it is repeated rather than run with --sync.
find_window() {
    local id
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.05
    done
    return 0
}
