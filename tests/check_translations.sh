#!/bin/sh
# Fails when a translation is missing: the .ts files are brought up to date
# with the sources in a scratch copy, which must then hold no unfinished or
# empty entry.
set -eu
lupdate="$1"
root="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$root"/translations/*.ts "$scratch"/
# lupdate reads each file alone and warns about classes it met elsewhere:
# its words are shown only when something is missing.
"$lupdate" -silent -locations none -no-obsolete "$root/app" "$root/model" "$root/platform" \
    "$root/widgets" -ts "$scratch"/*.ts >"$scratch/lupdate.log" 2>&1
status=0
for ts in "$scratch"/*.ts; do
    if grep -q -e 'type="unfinished"' -e '<translation></translation>' -e '<translation/>' "$ts"; then
        echo "$(basename "$ts"): untranslated:" >&2
        grep -B2 -e 'type="unfinished"' -e '<translation></translation>' -e '<translation/>' "$ts" |
            grep '<source>' >&2
        status=1
    fi
done
[ $status -eq 0 ] || cat "$scratch/lupdate.log" >&2
exit $status
