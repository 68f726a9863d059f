#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates what a desktop reads:
# the desktop entry, the AppStream data and the icon theme's files.
# usage: check_install.sh <build dir>
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/com.vantrell.Huelark.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.vantrell.Huelark.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/com.vantrell.Huelark.png"
    identify -format '%wx%h' "$icon" | grep -qx "${size}x${size}" || {
        echo "icon $icon is not ${size}x${size}" >&2
        exit 1
    }
done
test -s "$prefix/share/icons/hicolor/scalable/apps/com.vantrell.Huelark.svg"
test -x "$prefix/bin/huelark"
"$prefix/bin/huelark" --version | grep -qx "huelark [0-9.]*"
echo "installed files valid"
