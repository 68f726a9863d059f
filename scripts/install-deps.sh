#!/usr/bin/env bash
# Installs the Debian packages Huelark needs: "build" for building and running
# it, "test" for that plus everything the tests and the X server need.
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libxcb1-dev
                # the Wayland surface under a Qt window (the lens's sub-surface)
                qt6-base-private-dev
                qt6-qpa-plugins qt6-wayland fonts-dejavu-core dbus
                # the Wayland protocols we speak beside Qt (wlroots' screencopy)
                libwayland-dev libwayland-bin
                # translations: Qt Linguist's tools, and Qt's own texts in each language
                qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
                # display profiles: LittleCMS 2
                liblcms2-dev
                # the font configuration read while the window starts
                libfontconfig-dev
                # the portal's screenshots inflated quickly
                libdeflate-dev
                # each output's own display profile on X11
                libxcb-randr0-dev
                # the start-up benchmark's first paint (X11's Damage extension)
                libxcb-damage0-dev)
test_packages=(xvfb xdotool xclip x11-utils x11-xserver-utils imagemagick python3
               python3-dbusmock dbus-daemon clang-format desktop-file-utils appstream
               dpkg-dev file e2fsprogs
               # where a program that does not end is waiting
               gdb
               # the real Wayland compositor, its portal and the tools that drive it
               sway swaybg xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
               pipewire wtype grim wl-clipboard
               # the protocols of the test's own picture window (xdg-shell, viewporter)
               wayland-protocols
               # GNOME Shell with its portal, and what drives it
               gnome-shell mutter xdg-desktop-portal-gnome wireplumber python3-dbus python3-gi
               # KWin with KDE's portal (a Qt 5 program, with what its dialogs load)
               kwin-wayland xdg-desktop-portal-kde qtwayland5 plasma-workspace libkf5screen-bin
               plasma-wayland-protocols qml-module-qtquick-controls2 qml-module-qtquick-layouts
               qml-module-org-kde-kirigami2
               # the palettes other tools ship, read by the palette tests
               gimp-data inkscape krita-data mypaint-data
               # the accessibility stack a screen reader talks to, and the screen
               # reader itself with its speech and a window manager
               at-spi2-core python3-pyatspi orca speech-dispatcher
               speech-dispatcher-espeak-ng openbox
               # the colour daemon and the display profiles it ships
               colord colord-data
               # a FUSE file system whose locks do not exclude
               bindfs
               # libFuzzer (scripts/fuzz.sh)
               clang libclang-rt-14-dev
               # the scripts' checkers
               shellcheck pyflakes3)

case "${1:-build}" in
    build) packages=("${build_packages[@]}") ;;
    test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

# The CSS import test measures against postcss and culori from the npm
# registry: Debian's Node.js and npm unless the machine has its own.
if [ "${1:-build}" = test ] && ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
# Through env: sudo would drop the variable, and debconf would ask.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
