#!/bin/sh
# ZEPO's German CSV export, opened by LibreOffice Calc in a German locale with the settings its
# import dialog offers a German user (semicolons, UTF-8, German), holds numbers, not text, with
# the values ZEPO wrote. Skipped (77) without LibreOffice or the German locale.
set -eu
fixture=${1:?the German export fixture}
command -v soffice >/dev/null 2>&1 || { echo "soffice is not installed"; exit 77; }
locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$' || { echo "no German locale"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture" "$work/export.csv"
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 timeout 120 soffice -env:UserInstallation="file://$work/profile" \
    --headless --infilter="CSV:59,34,76,1,,1031" --convert-to fods --outdir "$work" \
    "$work/export.csv" >/dev/null 2>&1
cells=$(grep -o 'office:value-type="[a-z]*"\( office:value="[^"]*"\)\?' "$work/export.fods" |
    sed 's/office:value-type="//; s/" office:value="/ /; s/"$//' | tr '\n' '|')
wanted='string|string|string|string|float 0.5|float 1.25|float -8.88|float 12345.678|float 1|float 2.5|float 3|float 0.001|float 1.5|float -0.75|float 0.00001|float 42|'
if [ "$cells" != "$wanted" ]; then
    echo "LibreOffice read: $cells"
    echo "expected:         $wanted"
    exit 1
fi
grep -q '<text:p>Weg; ä</text:p>' "$work/export.fods" || { echo "the names are not read as UTF-8"; exit 1; }
grep -q '<text:p>t/s</text:p>' "$work/export.fods" || { echo "the byte-order mark shows"; exit 1; }
echo "LibreOffice reads the German export as numbers"
