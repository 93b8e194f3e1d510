#!/usr/bin/env bash
# A USB adapter plugged in while the port chooser is open: it shows up in the list, is put
# behind COM2 and kept in the user's settings, and F1 measures through it against zepo-sim.
set -euo pipefail
zepo=$1
sim=$2
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"

export XDG_CONFIG_HOME=$work/config
export ZEPO_SERIAL_BY_ID=$work/by-id
mkdir -p "$ZEPO_SERIAL_BY_ID"
unset ZEPO_COM1 ZEPO_COM2 ZEPO_COM3 ZEPO_COM4 ZEPO_CARD

# Waits until a visible window with exactly this title is there and prints it.
window() {
    local w=""
    for _ in $(seq 500); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.02
    done
    echo "$1 did not open" >&2
    return 1
}

"$zepo" >"$work/zepo.log" 2>&1 &
pids+=($!)
about=$(timeout 20 xdotool search --sync --name "Über ZEPO" | head -n 1)
frame=$(timeout 20 xdotool search --sync --name "Messen Editieren Darstellen Auswerten" | head -n 1)
xdotool windowactivate --sync "$about" key Return
for _ in $(seq 100); do xdotool search --name "Über ZEPO" >/dev/null 2>&1 || break; sleep 0.05; done

xdotool windowactivate --sync "$frame" key alt+m c
chooser=$(window "Serielle Schnittstellen")

# Plugged in now: the simulated box on a pseudo-terminal, named as udev names an adapter.
"$sim" --e1=2 --log="$work/sim.log" >"$work/sim.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/sim.out" ] && break; sleep 0.05; done
pty=$(head -n 1 "$work/sim.out")
link="$ZEPO_SERIAL_BY_ID/usb-ZEPO_Simulierte_Box_0001-if00-port0"
ln -s "$pty" "$link"
sleep 1.5  # the list is read again every second

# The adapter is the last entry (ports without a by-id name come first).
xdotool windowactivate --sync "$chooser" key End
sleep 0.3
xdotool key alt+2
sleep 0.3
xdotool key Return
for _ in $(seq 250); do grep -qs "COM2=$link" "$XDG_CONFIG_HOME/zepo/ports.ini" && break; sleep 0.02; done
if ! grep -q "COM2=$link" "$XDG_CONFIG_HOME/zepo/ports.ini" 2>/dev/null; then
    echo "the choice was not kept:"; cat "$XDG_CONFIG_HOME/zepo/ports.ini" 2>/dev/null || true
    exit 1
fi

# F1 through the chosen adapter: the start question, a few readings, a key, the end.
xdotool windowactivate --sync "$frame" key F1
start=$(window ZEPO)
xdotool windowactivate --sync "$start" key Return
for _ in $(seq 150); do
    [ "$(grep -c '^rx B0' "$work/sim.log" 2>/dev/null || true)" -ge 2 ] && break
    sleep 0.05
done
xdotool windowactivate --sync "$frame" key space
readings=$(grep -c '^rx B0' "$work/sim.log" || true)
if [ "$readings" -lt 2 ]; then
    echo "no measurement through $link ($readings readings)"; cat "$work/zepo.log"
    exit 1
fi
echo "measured $readings readings through $link"
