#!/usr/bin/env bash
# The Windows serial backend under Wine against zepo-sim: three simulated boxes on Linux
# pseudo-terminals, which Wine's serial port key (HKLM\Software\Wine\Ports) puts behind COM5
# (a talking RS-BOX), COM6 (a silent box) and COM7 (a box that vanishes after one reading);
# then the Windows test program's exchanges on them.
#   wine_serial_ports.sh ZEPO_SIM TESTS_EXE DEFAULT_WINEPREFIX
set -euo pipefail
sim=$1
tests=$2
export WINEPREFIX=${WINEPREFIX:-$3}
export WINEDEBUG=${WINEDEBUG:--all}

if [ ! -x "$sim" ]; then
    echo "skipped: no zepo-sim at $sim (it comes from the Linux build in build/, made first)"
    exit 77
fi
if ! command -v wine >/dev/null; then
    echo "skipped: no wine"
    exit 77
fi
if [ ! -d "$WINEPREFIX/dosdevices" ]; then wineboot --init >/dev/null 2>&1; fi

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# One box per port; the link it keeps names its terminal for Wine.
# (The logs are not named com5.log: that is COM5 itself on Windows.)
declare -A options=([5]="--e1=2 --e2=1 --extended" [6]="--silent" [7]="--vanish-after=1 --e1=2")
for n in 5 6 7; do
    link=$WINEPREFIX/zepo-sim-com$n
    exec {out}< <(exec "$sim" ${options[$n]} --link="$link" --log="$work/sim$n.log" 2>&1)
    pids+=($!)
    if ! read -r -t 10 -u "$out" pty || [ ! -L "$link" ]; then
        echo "zepo-sim for COM$n did not come up: ${pty:-}" >&2
        exit 1
    fi
    # Wine's own devices follow the key at its next start; the link serves this one.
    ln -sfn "$link" "$WINEPREFIX/dosdevices/com$n"
    if ! grep -qF "\"COM$n\"=\"$link\"" "$WINEPREFIX/system.reg" 2>/dev/null; then
        wine reg add 'HKLM\Software\Wine\Ports' /v "COM$n" /d "$link" /f >/dev/null
    fi
done

windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
ZEPO_TEST_COM_BOX=COM5 ZEPO_TEST_COM_SILENT=COM6 ZEPO_TEST_COM_VANISH=COM7 \
    ZEPO_TEST_BOX_LOG=$(windows_path "$work/sim5.log") \
    wine "$tests" --gtest_filter='Win32SimPort.*' 2>&1 | tee "$work/tests.out"
if grep -q '^\[  SKIPPED \]' "$work/tests.out"; then
    echo "a simulated port was not found" >&2
    exit 1
fi
