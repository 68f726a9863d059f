#!/usr/bin/env bash
# Builds the .deb with CPack from a build folder, installs it with dpkg on this
# machine, starts the installed program on a private Xvfb, checks that its
# window maps, and removes the package again with whatever it brought along,
# leaving the machine's packages as they were.
# usage: scripts/check-deb.sh <build dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/huelark_*.deb | head -n 1)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends

work=$(mktemp -d)
installed() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort; }
installed >"$work/before"
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    installed >"$work/after"
    comm -13 "$work/before" "$work/after" >"$work/brought"
    if [ -s "$work/brought" ]; then
        xargs "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq <"$work/brought" >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# What a user's apt installs: the dependencies, without the recommends.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
XDG_CONFIG_HOME="$work" QT_QPA_PLATFORM=xcb /usr/bin/huelark &
app=$!
for _ in $(seq 100); do
    if xdotool search --onlyvisible --name '^Huelark$' >/dev/null 2>&1; then
        echo "the installed huelark mapped its window"
        exit 0
    fi
    sleep 0.1
done
echo "the installed huelark did not map a window" >&2
exit 1
