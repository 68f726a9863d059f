#!/usr/bin/env bash
# Runs a command inside a headless KWin session with the real desktop portal
# (xdg-desktop-portal with its KDE backend), entered through enter-session.sh.
# KWin grants its fake-input protocol, which the tests' pointer driver needs,
# only to a program that a desktop file names. Exits 77 (skipped) where it
# cannot run: not root, or KWin missing.
# usage: tests/wayland/kde-session.sh [--scale S] COMMAND...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${HUELARK_IN_SESSION:-}" ]; then
    command -v kwin_wayland >/dev/null || { echo "KWin is not installed: skipped"; exit 77; }
    exec "$here/enter-session.sh" "$0" "$@"
fi

# shellcheck source=session-lib.sh

source "$here/session-lib.sh"

export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
# The installed KWin carries a file capability that a container may refuse to
# honour; a copy without it runs. Its name must stay kwin_wayland.
kwin=kwin_wayland
if ! kwin_wayland --version >/dev/null 2>&1; then
    mkdir -p "$work/bin"
    cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
    kwin="$work/bin/kwin_wayland"
fi
# The pointer driver may use fake input; the portal saves into ~/Pictures.
mkdir -p "$HOME/.local/share/applications" "$HOME/Pictures"
printf '[Desktop Entry]\nType=Application\nName=Huelark test pointer\nExec=%s\nNoDisplay=true\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
    "$HUELARK_VPOINTER" > "$HOME/.local/share/applications/huelark-test-pointer.desktop"
# Huelark's own entry, for the binary under test: it grants KWin's screenshot interface.
sed "s|^Exec=.*|Exec=$HUELARK_BINARY|" "$here/../../packaging/com.vantrell.Huelark.desktop" \
    > "$HOME/.local/share/applications/com.vantrell.Huelark.desktop"
kbuildsycoca5 > "$logs/kbuildsycoca.log" 2>&1

scale=1
if [ "${1:-}" = --scale ]; then
    scale=$2
    shift 2
fi
start kwin "$kwin" --virtual --width 1920 --height 1080 --scale "$scale" --no-lockscreen \
    --socket wayland-0
wait_for_name org.kde.KWin
wait_for_socket wayland-0
export WAYLAND_DISPLAY=wayland-0
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR KDE_FULL_SESSION KDE_SESSION_VERSION
start portal-kde env QT_QPA_PLATFORM=wayland "$(installed xdg-desktop-portal-kde)"
wait_for_name org.freedesktop.impl.portal.desktop.kde
start xdp "$(installed xdg-desktop-portal)" -r
wait_for_portal
"$@"
