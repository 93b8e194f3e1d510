#!/usr/bin/env bash
# Runs ZEPO as a screen reader meets it and a Python script against it:
#     atspi_session.sh <zepo-binary> <python-script> [args...]
# a virtual display with a window manager (xvfb_session.sh), a private D-Bus session with the
# accessibility bus and its registry, Qt's bridge switched on, then the script under the
# system's Python (pyatspi) with ZEPO_PID set. Exits 77 (skipped) where a piece is missing.
set -euo pipefail
zepo=$1
script=$2
shift 2

launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
for tool in dbus-run-session xdotool Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
[ -x "$launcher" ] && [ -x "$registry" ] || { echo "at-spi2-core is not installed: skipped"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "python3-pyatspi is not installed: skipped"; exit 77; }

# Everything below runs inside a D-Bus session of its own.
if [ -z "${ZEPO_ATSPI_SESSION:-}" ]; then
    export ZEPO_ATSPI_SESSION=1
    exec dbus-run-session -- "$0" "$zepo" "$script" "$@"
fi

source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"

"$launcher" --launch-immediately >"$work/bus-launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.05
done
"$registry" >"$work/registry.log" 2>&1 &
pids+=($!)

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
"$zepo" >"$work/zepo.log" 2>&1 &
ZEPO_PID=$!
pids+=($ZEPO_PID)
export ZEPO_PID

set +e
PYTHONPATH="${BASH_SOURCE[0]%/*}${PYTHONPATH:+:$PYTHONPATH}" /usr/bin/python3 "$script" "$@"
status=$?
set -e
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- zepo.log"
    cat "$work/zepo.log"
fi
exit "$status"
