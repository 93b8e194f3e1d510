#!/usr/bin/env bash
# The file dialogs under a window manager, typed into as a user does: "Laden ..." opens a file
# whose full path is typed into the folder the dialog shows, "Importieren" one typed as a
# path relative to it; "Sichern als ..." and "Export" show what came in.
set -euo pipefail
zepo=$(realpath "$1")
source "${BASH_SOURCE[0]%/*}/xvfb_session.sh"

data=$work/daten
mkdir -p "$data/sub"
printf '1 1\n2 4\n3 9\n' >"$data/a.txt"
printf '2\n70\n80\n' >"$data/sub/b.dat"

(cd "$data" && exec "$zepo") >"$work/zepo.log" 2>&1 &
program=$!
pids+=($program)
about=$(timeout 20 xdotool search --sync --name "Über ZEPO" | head -n 1)
frame=$(timeout 20 xdotool search --sync --name "Messen Editieren Darstellen Auswerten" | head -n 1)
xdotool windowactivate --sync "$about" key Return
for _ in $(seq 100); do xdotool search --name "Über ZEPO" >/dev/null 2>&1 || break; sleep 0.05; done

# Types into the dialog named $1 and presses Return; fails when it is still open afterwards.
type_into() {
    local dialog
    dialog=$(timeout 20 xdotool search --sync --name "$1" | head -n 1)
    xdotool windowactivate --sync "$dialog"
    sleep 0.1
    xdotool key --window "$dialog" ctrl+a
    xdotool type --delay 5 "$2"
    sleep 0.1
    xdotool key Return
    for _ in $(seq 100); do xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.05; done
    echo "\"$1\" stayed open after typing $2"
    return 1
}

# Waits for a file that a command writes, and checks its bytes.
expect_file() {
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.05; done
    if [ "$(od -An -c "$1" 2>/dev/null)" != "$(printf "$2" | od -An -c)" ]; then
        echo "$1 is not as expected:"
        od -c "$1" 2>/dev/null || echo "(no file)"
        exit 1
    fi
}

# "Laden ...": the full path of a file in the folder the dialog shows (the program's own).
xdotool windowactivate --sync "$frame" key alt+l
type_into "Laden ..." "$data/a.txt"
xdotool windowactivate --sync "$frame" key alt+s
type_into "Sichern als ..." "$data/neu.txt"
expect_file "$data/neu.txt" '1.000000\t1.000000\r\n2.000000\t4.000000\r\n3.000000\t9.000000\r\n'

# "Importieren": a path relative to the folder shown, into column X; the export shows it.
xdotool windowactivate --sync "$frame" key alt+i
type_into "Import" "sub/b.dat"
xdotool windowactivate --sync "$frame" key alt+o
type_into "Export" "$data/x.dat"
expect_file "$data/x.dat" '2\r\n70\r\n80\r\n'

echo "typed paths open as expected"
