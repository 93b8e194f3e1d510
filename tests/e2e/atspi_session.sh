#!/usr/bin/env bash
# Runs a Python script against ZEPO as a screen reader sees it:
#     atspi_session.sh <zepo-binary> <python-script> [args...]
# A virtual display with a window manager (xvfb_session.sh), a private D-Bus session with the
# accessibility bus and its registry, and ZEPO with Qt's accessibility bridge always on. The
# script gets ZEPO's process id in ZEPO_PID and Debian's Python (where pyatspi lives); the
# session exits with the script's status, 77 (skipped) where a tool is missing.
set -euo pipefail
zepo=$(realpath "$1")
script=$(realpath "$2")
shift 2

for tool in Xvfb openbox xdotool xprop xdpyinfo dbus-run-session dbus-send \
    /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "python3-pyatspi is not installed: skipped"
    exit 77
fi

# A session bus of our own, never the user's: the script runs again inside it.
if [ -z "${ZEPO_ATSPI_SESSION:-}" ]; then
    export ZEPO_ATSPI_SESSION=1
    exec dbus-run-session -- "$0" "$zepo" "$script" "$@"
fi

source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus-launcher.log" 2>&1 &
pids+=($!)
# Asked for its address only once it runs: an earlier question would start a second one.
for _ in $(seq 200); do
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.05
done
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
if [ -z "$a11y_bus" ]; then
    cat "$work/bus-launcher.log"
    fail "the accessibility bus did not come up"
fi
AT_SPI_BUS_ADDRESS=$a11y_bus /usr/libexec/at-spi2-registryd \
    >"$work/registryd.log" 2>&1 &
pids+=($!)
# The registry answers on the accessibility bus once it is up.
registry=no
for _ in $(seq 200); do
    if dbus-send --bus="$a11y_bus" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; then
        registry=yes
        break
    fi
    sleep 0.05
done
[ "$registry" = yes ] || fail "the accessibility registry did not come up"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
(cd "$work" && exec "$zepo") >"$work/zepo.log" 2>&1 &
zepo_pid=$!
pids+=($zepo_pid)

set +e
ZEPO_PID=$zepo_pid ZEPO_WORK=$work /usr/bin/python3 "$script" "$@"
status=$?
set -e
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- ZEPO's output"
    cat "$work/zepo.log"
fi
exit "$status"
