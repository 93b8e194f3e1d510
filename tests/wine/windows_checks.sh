#!/usr/bin/env bash
# The Windows build under Wine, on a virtual display with a window manager (tools/build-windows
# --test runs it): --version; --render against the Linux program's picture and SVG file; a file
# named outside the ANSI code page, loaded and saved back; the GUI (screenshots, beside the Linux
# program's); the installer, silently into a fresh prefix, the installed program and the
# uninstaller; a slow measurement against zepo-sim through a COM port that Wine maps to a
# pseudo-terminal, the rows saved against the readings the box sent.
#
#   tests/wine/windows_checks.sh BUILD_DIR [SOURCE_DIR]
# BUILD_DIR is tools/build-windows's output (ZEPO/, the installer); ZEPO_LINUX_BUILD names the
# Linux build whose zepo and zepo-sim are compared with (default: SOURCE_DIR/build);
# ZEPO_WINDOWS_SCREENSHOT where the GUI's screenshot goes (default: BUILD_DIR/gui.png).
set -euo pipefail
out=$(realpath "$1")
root=$(realpath "${2:-${BASH_SOURCE[0]%/*}/../..}")
linux=${ZEPO_LINUX_BUILD:-$root/build}
screenshot=${ZEPO_WINDOWS_SCREENSHOT:-$out/gui.png}
fixtures=$root/tests/fixtures
exe=$out/ZEPO/zepo.exe
setup=$(ls "$out"/ZEPO-*-setup.exe | head -n 1)
source "$root/tests/e2e/xvfb_session.sh"
# The program's lock and journal stay in the prefix: the session's Unix paths mean nothing there.
unset ZEPO_INSTANCE_LOCK XDG_STATE_HOME
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

passed() { echo "ok: $*"; }
prefix() {
    export WINEPREFIX=$work/$1
    wineboot --init >"$work/wineboot-$1.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot-$1.log")"
    wineserver -w
}
# Ends the Wine program whose window is given with Alt+Q and waits for it.
quit() {
    xdotool windowactivate --sync "$1" key alt+q
    for _ in $(seq 200); do kill -0 "$2" 2>/dev/null || break; sleep 0.05; done
    wait "$2" || fail "the program ended with $?"
}
about_then_frame() {
    local about
    about=$(find_window "Über ZEPO")
    [ -n "$about" ] || fail "no About box: $(cat "$1")"
    xdotool windowactivate --sync "$about" key Return
    for _ in $(seq 100); do xdotool search --onlyvisible --name "Über ZEPO" >/dev/null 2>&1 || break; sleep 0.05; done
    frame=$(find_window "Messen Editieren Darstellen Auswerten")
    [ -n "$frame" ] || fail "no frame: $(cat "$1")"
}

prefix wine
cd "$work"

# --version, in UTF-8.
version=$(wine "$exe" --version 2>"$work/version.err" | tr -d '\r')
[ "$version" = "ZEPO Version 1.0" ] || fail "--version said: $version $(cat "$work/version.err")"
passed "--version: $version"

# --render: the same picture as the Linux program's, its texts drawn with the shipped fonts.
[ -x "$linux/src/zepo" ] || fail "no Linux build in $linux (ZEPO_LINUX_BUILD)"
cp "$fixtures/files/render/fallversuch.txt" "$fixtures/files/render/fallversuch.ZEP" "$work/"
"$linux/src/zepo" --render fallversuch.txt linux.png
wine "$exe" --render fallversuch.txt windows.png 2>"$work/render.err" ||
    fail "--render failed: $(cat "$work/render.err")"
read -r width height < <(identify -format '%w %h\n' linux.png)
differing=$(compare -metric AE linux.png windows.png diff.png 2>&1 >/dev/null || true)
[[ $differing =~ ^[0-9]+$ ]] || fail "the pictures do not compare: $differing"
total=$((width * height))
((differing * 100 < total)) || fail "--render differs from Linux in $differing of $total pixels"
passed "--render: $differing of $total pixels differ from the Linux picture"

# --render to SVG: the texts are placed with the shipped fonts' metrics, so the file is Linux's.
"$linux/src/zepo" --render fallversuch.txt linux.svg
wine "$exe" --render fallversuch.txt windows.svg 2>"$work/svg.err" ||
    fail "--render to SVG failed: $(cat "$work/svg.err")"
grep -q "font-family=\"'Liberation Mono'" windows.svg || fail "the SVG names no shipped font"
cmp -s linux.svg windows.svg ||
    fail "the SVG differs from Linux's: $(diff <(grep -o '<text[^>]*>[^<]*' linux.svg) \
        <(grep -o '<text[^>]*>[^<]*' windows.svg) | head -n 6)"
passed "--render to SVG: the same file as Linux's, its texts in Liberation Mono"

# A name outside cp1252: --render reads it, and the GUI loads it and saves it back under it.
name="Łódź.txt"
cp "$fixtures/files/pairs_space.txt" "$name"
wine "$exe" --render "$name" "Łódź.png" 2>"$work/name.err" || fail "--render $name: $(cat "$work/name.err")"
[ -s "Łódź.png" ] || fail "--render $name wrote no picture"
wine "$exe" "$name" >"$work/name.log" 2>&1 &
pid=$!
pids+=("$pid")
about_then_frame "$work/name.log"
xdotool windowactivate --sync "$frame" key alt+s
dialog=$(find_window "Sichern als")
[ -n "$dialog" ] || fail "no save dialog"
xdotool windowactivate --sync "$dialog" key Return
question=$(find_window "^ZEPO$")
[ -n "$question" ] || fail "no overwrite question: $name was not the loaded file"
xdotool windowactivate --sync "$question" key Return
for _ in $(seq 200); do [ -f "Łódź.ZEP" ] && break; sleep 0.05; done
[ -f "Łódź.ZEP" ] || fail "no profile beside $name: $(ls)"
printf '1.000000\t1.000000\r\n2.000000\t4.000000\r\n3.000000\t9.000000\r\n' | cmp -s - "$name" ||
    fail "$name was not saved back with its points"
quit "$frame" "$pid"
passed "$name loaded and saved back under its name"

# The GUI as the user sees it, for the eye: the fixture's diagram, beside the Linux program's.
screenshot_of() {
    "$@" fallversuch.txt >"$work/gui.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    about_then_frame "$work/gui.log"
    sleep 1  # the frame repaints once the box is gone; only a picture is taken
    import -window root "$shot"
    quit "$frame" "$pid"
}
shot=$screenshot screenshot_of wine "$exe"
shot=${screenshot%.png}-linux.png screenshot_of env ZEPO_INSTANCE_LOCK="$work/zepo.lock" \
    XDG_STATE_HOME="$work/state" "$linux/src/zepo"
passed "GUI screenshots: $screenshot and ${screenshot%.png}-linux.png"

# The installer, silently into a prefix of its own; the installed program starts.
prefix install
wine "$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/ZEPO"
[ -f "$installed/zepo.exe" ] || fail "the installer put no zepo.exe into $installed"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ZEPO/ZEPO.lnk" ] ||
    fail "no Start-menu entry"
wine reg query 'HKLM\Software\Classes\.tab' /ve 2>/dev/null | grep -q "ZEPO.Tabelle" ||
    fail "the .tab files are not ZEPO's"
version=$(wine "$installed/zepo.exe" --version | tr -d '\r')
[ "$version" = "ZEPO Version 1.0" ] || fail "the installed program said: $version"
wine "$installed/zepo.exe" >"$work/installed.log" 2>&1 &
pid=$!
pids+=("$pid")
about_then_frame "$work/installed.log"
quit "$frame" "$pid"
passed "installed silently; the installed zepo.exe starts"
wine "$installed/Deinstallieren.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
! wine reg query 'HKLM\Software\Classes\.tab' >/dev/null 2>&1 || fail "the uninstaller left the .tab type"
passed "the uninstaller takes it all away"

# A slow measurement against the simulated box on COM2; the rows saved are the box's readings.
export WINEPREFIX=$work/wine
link=$WINEPREFIX/zepo-sim-com2
exec {sim_out}< <(exec "$linux/tools/zepo-sim" --e1=sine:offset=2.5,amplitude=2,period=4.7 \
    --link="$link" --log="$work/sim.log" 2>&1)
pids+=($!)
read -r -t 20 -u "$sim_out" pty && [ -L "$link" ] || fail "zepo-sim did not come up: ${pty:-}"
# Wine's devices follow the key at the next start of its server; the link serves at once.
wine reg add 'HKLM\Software\Wine\Ports' /v COM2 /d "$link" /f >/dev/null
wineserver -w
ln -sfn "$link" "$WINEPREFIX/dosdevices/com2"
rm -f messung.txt messung.ZEP
wine "$exe" >"$work/measure.log" 2>&1 &
pid=$!
pids+=("$pid")
about_then_frame "$work/measure.log"
xdotool windowactivate --sync "$frame" key F1
start=$(find_window "^ZEPO$")
[ -n "$start" ] || fail "no start question for F1: $(cat "$work/measure.log")"
xdotool windowactivate --sync "$start" key Return
# The default interval is 2 s: three readings within 30 s even on a loaded machine.
for _ in $(seq 600); do
    [ "$(grep -c '^rx B0' "$work/sim.log" 2>/dev/null || true)" -ge 3 ] && break
    sleep 0.05
done
readings=$(grep -c '^rx B0' "$work/sim.log" || true)
((readings >= 3)) || fail "no measurement through COM2 ($readings readings): $(cat "$work/measure.log")"
xdotool windowactivate --sync "$frame" key space
ended=$(find_window "^ZEPO$")
[ -n "$ended" ] || fail "the measurement did not end on a key"
xdotool windowactivate --sync "$ended" key Return
xdotool windowactivate --sync "$frame" key alt+s
dialog=$(find_window "Sichern als")
[ -n "$dialog" ] || fail "no save dialog after the measurement"
xdotool windowactivate --sync "$dialog" key End shift+Home
xdotool type messung.txt
xdotool key Return
for _ in $(seq 200); do [ -s messung.txt ] && break; sleep 0.05; done
quit "$frame" "$pid"
[ -s messung.txt ] || fail "the measurement was not saved: $(ls)"
# E1 is the third answer after each 0xB0 (a stale value and E2 come first); the program types
# it as %lg and saves %f.
awk 'function digit(h, i) { return index("0123456789ABCDEF", substr(h, i, 1)) - 1 }
     function hex(h) { return digit(h, 1) * 16 + digit(h, 2) }
     /^rx B0/ { n = 0; next }
     /^tx / && ++n == 3 { printf "%.6f\n", sprintf("%g", hex($2) / 255 * 5) }' \
    "$work/sim.log" >"$work/sim-volts.txt"
# The readings overwrite the start table's first rows; the rows below stay.
rows=$(wc -l <"$work/sim-volts.txt")
tr -d '\r' <messung.txt | head -n "$rows" | cut -f2 >"$work/saved-volts.txt"
tr -d '\r' <messung.txt | head -n "$rows" | cut -f1 >"$work/saved-times.txt"
seq -f '%.6f' 0 2 $((2 * rows - 2)) | cmp -s - "$work/saved-times.txt" ||
    fail "the readings are not 2 s apart: $(tr '\n' ' ' <"$work/saved-times.txt")"
cmp -s "$work/sim-volts.txt" "$work/saved-volts.txt" ||
    fail "the saved rows are not the box's readings: $(diff "$work/sim-volts.txt" "$work/saved-volts.txt" | head)"
passed "measured $rows readings through COM2 ($pty), saved as the box sent them"
