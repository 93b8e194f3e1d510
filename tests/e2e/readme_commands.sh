#!/usr/bin/env bash
# The README's commands, as a reader types them: each must stand in the README word for word,
# and each runs here, with the build folder of this test run for build-run/ and build/.
# (The package commands run in tools/check-package, the measurement ones need a display.)
#
#   readme_commands.sh SOURCE_DIR BUILD_DIR FIXTURES_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
fixtures=$(realpath "$3")
readme=$source_dir/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "readme_commands: $*"; exit 1; }

# A command of the README, then how it runs here.
check() {
    local written=$1
    shift
    grep -qF -- "$written" "$readme" || fail "the README no longer says: $written"
    "$@" >"$work/out" 2>&1 || { cat "$work/out"; fail "failed: $written"; }
}
# The README's build-run/ and build/ are this run's build folder.
here() {
    local c=$1
    case "$c" in
        build-run/*) echo "$build/${c#build-run/}" ;;
        build/*) echo "$build/${c#build/}" ;;
        *) echo "$c" ;;
    esac
}

export QT_QPA_PLATFORM=offscreen ZEPO_INSTANCE_LOCK=$work/zepo.lock XDG_STATE_HOME=$work/state
unset DISPLAY WAYLAND_DISPLAY

check "zepo --help" "$build/src/zepo" --help
check "zepo --version" "$build/src/zepo" --version
grep -q "^ZEPO Version" "$work/out" || fail "zepo --version printed $(cat "$work/out")"

# The render example, on a table named as the README names it.
cp "$fixtures/files/parabel_golden.txt" "$work/messung.txt"
render="build-run/src/zepo --render messung.txt messung.png --size 1200x800"
(cd "$work" && check "$render" $(here "$render"))
file -b "$work/messung.png" | grep -q "PNG image data, 1200 x 800" ||
    fail "the render example made $(file -b "$work/messung.png")"

sim="build-run/tools/zepo-sim --help"
check "$sim" $(here "$sim")
bench="build/bench/diagram_bench"
if [ -x "$build/bench/diagram_bench" ]; then
    check "$bench" $(here "$bench") --benchmark_list_tests
fi
check "tools/include-figures" "$source_dir/tools/include-figures"
# Everything is installed here already: it must say nothing needs doing.
check "tools/install-deps --for=run" "$source_dir/tools/install-deps" --for=run

# A user's own installation.
install="cmake --install build-run --prefix ~/.local"
check "$install" cmake --install "$build" --prefix "$work/home/.local"
[ -x "$work/home/.local/bin/zepo" ] || fail "cmake --install put no zepo into the prefix"
echo "readme_commands: every command checked"
