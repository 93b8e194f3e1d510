#!/usr/bin/env bash
# A data file named on the command line, on a virtual display with a window manager: a good one
# is loaded (so "Sichern als ..." offers its name and writes its points back), and a missing
# file or a FIFO gives the message box "ZEPO" at once, after which the About box follows.
set -euo pipefail
zepo=$(realpath "$1")
fixtures=$2
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"
# Waits for the program to end after Alt+Q on the frame.
quit() {
    local pid=$1 frame
    frame=$(find_window "Messen Editieren Darstellen Auswerten")
    xdotool windowactivate --sync "$frame" key alt+q
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    wait "$pid" || fail "the program ended with $?"
}

# A good file: loaded, so its name and its points are what "Sichern als ..." writes.
mkdir "$work/data"
cp "$fixtures/files/pairs_space.txt" "$work/data/MESSUNG.TXT"
(cd "$work/data" && exec "$zepo" MESSUNG.TXT) >"$work/good.log" 2>&1 &
pid=$!
pids+=("$pid")
about=$(find_window "Über ZEPO")
[ -n "$about" ] || fail "no About box after loading a file"
xdotool windowactivate --sync "$about" key Return
frame=$(find_window "Messen Editieren Darstellen Auswerten")
xdotool windowactivate --sync "$frame" key alt+s
dialog=$(find_window "Sichern als")
[ -n "$dialog" ] || fail "no save dialog"
xdotool windowactivate --sync "$dialog" key Return
question=$(find_window "^ZEPO$")
[ -n "$question" ] || fail "no overwrite question: the loaded file's name was not offered"
xdotool windowactivate --sync "$question" key Return
expected=$'1.000000\t1.000000\r\n2.000000\t4.000000\r\n3.000000\t9.000000\r\n'
for _ in $(seq 100); do [ -f "$work/data/MESSUNG.ZEP" ] && break; sleep 0.05; done
printf '%s' "$expected" | cmp -s - "$work/data/MESSUNG.TXT" ||
    fail "the saved points are not the loaded ones: $(cat "$work/data/MESSUNG.TXT")"
[ -f "$work/data/MESSUNG.ZEP" ] || fail "no profile written beside the file"
quit "$pid"

# What cannot be loaded: the message first, then the About box; the program stays usable.
mkfifo "$work/fifo.txt"
for bad in "$work/gibtsnicht.txt" "$work/fifo.txt"; do
    "$zepo" "$bad" >"$work/bad.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    box=$(find_window "^ZEPO$")
    [ -n "$box" ] || fail "no message for $bad"
    xdotool windowactivate --sync "$box" key Return
    about=$(find_window "Über ZEPO")
    [ -n "$about" ] || fail "no About box after the message for $bad"
    xdotool windowactivate --sync "$about" key Return
    for _ in $(seq 100); do xdotool search --onlyvisible --name "Über ZEPO" >/dev/null 2>&1 || break; sleep 0.05; done
    quit "$pid"
done
echo "a file on the command line: loaded, or the message, as expected"
