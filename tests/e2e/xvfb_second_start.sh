#!/usr/bin/env bash
# Later starts on a virtual display with a window manager: a start with a file while the table
# has unsaved changes hands the file to the running ZEPO, which raises its frame over another
# program's window, asks its question and loads the file; a start without a file brings a
# minimised frame back; a start while the running ZEPO hangs, or runs on another display, says
# so in a message box.
set -euo pipefail
zepo=$(realpath "$1")
fixtures=$2
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"
# Waits until the active window is the one given (or, with two, either of them).
becomes_active() {
    for _ in $(seq 200); do
        active=$(xdotool getactivewindow 2>/dev/null || true)
        [ "$active" = "$1" ] || [ "$active" = "${2:-$1}" ] && return 0
        sleep 0.05
    done
    return 1
}

mkdir -p "$work/data/sub"
(cd "$work/data" && exec "$zepo") >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
about=$(find_window "Über ZEPO")
[ -n "$about" ] || fail "no About box"
xdotool windowactivate --sync "$about" key Return
frame=$(find_window "Messen Editieren Darstellen Auswerten")
# 42 typed into A, row 1: the table has unsaved changes.
xdotool windowactivate --sync "$frame" key Right Escape 4 2 Return

# Another program in front.
xmessage -name vorne "Ein anderes Programm" >/dev/null 2>&1 &
pids+=($!)
other=$(find_window "^vorne$")
[ -n "$other" ] || fail "no other program's window"
xdotool windowactivate --sync "$other"
becomes_active "$other" || fail "the other program did not come to the front"

# A second start with a file named relative to its own folder, which is not the first one's.
cp "$fixtures/files/pairs_space.txt" "$work/data/MESSUNG.TXT"
(cd "$work/data/sub" && exec "$zepo" ../MESSUNG.TXT) >"$work/second.log" 2>&1 ||
    fail "the second start ended with $?: $(cat "$work/second.log")"
question=$(find_window "^ZEPO$")
[ -n "$question" ] || fail "no question about the unsaved table"
becomes_active "$question" "$frame" || fail "ZEPO did not come to the front: $(xdotool getactivewindow)"
xdotool windowactivate --sync "$question" key alt+n
becomes_active "$frame" || fail "the frame is not in front after the load"
# Loaded: "Sichern als ..." offers its name and writes its points back.
xdotool windowactivate --sync "$frame" key alt+s
dialog=$(find_window "Sichern als")
[ -n "$dialog" ] || fail "no save dialog"
xdotool windowactivate --sync "$dialog" key Return
overwrite=$(find_window "^ZEPO$")
[ -n "$overwrite" ] || fail "no overwrite question: the handed file was not loaded"
xdotool windowactivate --sync "$overwrite" key Return
for _ in $(seq 100); do [ -f "$work/data/MESSUNG.ZEP" ] && break; sleep 0.05; done
expected=$'1.000000\t1.000000\r\n2.000000\t4.000000\r\n3.000000\t9.000000\r\n'
printf '%s' "$expected" | cmp -s - "$work/data/MESSUNG.TXT" ||
    fail "the saved points are not the handed file's: $(cat "$work/data/MESSUNG.TXT")"

# Without a file: a minimised frame comes back.
xdotool windowminimize --sync "$frame"
"$zepo" >"$work/third.log" 2>&1 || fail "the start without a file ended with $?"
becomes_active "$frame" || fail "the minimised frame did not come back"
xwininfo -id "$frame" | grep -q "IsViewable" || fail "the frame is not mapped"

# A hung ZEPO: the later start says so in a message box and ends with 1.
kill -STOP "$first"
"$zepo" "$work/data/MESSUNG.TXT" >"$work/hung.log" 2>&1 &
hung=$!
pids+=("$hung")
box=$(find_window "^ZEPO$")
[ -n "$box" ] || fail "no message box while the running ZEPO hangs"
xdotool windowactivate --sync "$box" key Return
status=0
wait "$hung" || status=$?
kill -CONT "$first"
[ "$status" = 1 ] || fail "the start beside a hung ZEPO ended with $status"
grep -q "antwortet aber nicht" "$work/hung.log" || fail "no reason on stderr: $(cat "$work/hung.log")"

xdotool windowactivate --sync "$frame" key alt+q
for _ in $(seq 200); do kill -0 "$first" 2>/dev/null || break; sleep 0.05; done
wait "$first" || fail "the first ZEPO ended with $?"

# A ZEPO on another display (here: none) cannot show anything on this one: said so, 1.
QT_QPA_PLATFORM=offscreen "$zepo" >"$work/offscreen.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -S "$work/zepo.socket" ] && break; sleep 0.05; done
[ -S "$work/zepo.socket" ] || fail "the ZEPO without a display does not listen"
"$zepo" >"$work/other.log" 2>&1 &
other_start=$!
pids+=("$other_start")
box=$(find_window "^ZEPO$")
[ -n "$box" ] || fail "no message box beside a ZEPO on another display"
xdotool windowactivate --sync "$box" key Return
status=0
wait "$other_start" || status=$?
[ "$status" = 1 ] || fail "the start beside a ZEPO on another display ended with $status"
grep -q "anderen Bildschirm" "$work/other.log" || fail "no reason on stderr: $(cat "$work/other.log")"
echo "later starts: handed over, raised, loaded after the question; unreachable ones reported"
