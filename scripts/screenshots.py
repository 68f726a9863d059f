#!/usr/bin/python3
"""Makes the README's screenshots: the real program under a private Xvfb, once
in the light theme and once in the dark one (a python-dbusmock portal on a
private session bus). Run from the repository: scripts/screenshots.sh"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "x11"))

import dbusmock  # noqa: E402
from xharness import Huelark, XServer  # noqa: E402

SEED = """[formMain]
spbnShrink.Tag=200
Height=300
[Colors]
Warm=-100
Tomato=4678655
Coral=5275647
Amber=49151
Cool=-100
Sky blue=15780518
Teal=8421376
Slate=9470064
"""


def shoot(server, name, dark):
    config = tempfile.mkdtemp(prefix="huelark-shot-")
    os.makedirs(os.path.join(config, "Vantrell", "Huelark"))
    with open(os.path.join(config, "Vantrell", "Huelark", "Huelark.INI"), "w") as file:
        file.write(SEED)
    portal = None
    if dark:
        portal, _ = dbusmock.DBusTestCase.spawn_server_template(
            os.path.join(HERE, "..", "tests", "x11", "portal_template.py"),
            {"color-scheme": 1}, stdout=subprocess.DEVNULL)
    app = Huelark(server, config)
    # A pick of the desktop's colour, to show a current colour.
    x, y = app.at(36, 61)
    server.drag((x, y), (1500, 900))
    app.wait_settled()
    left, top, width, height = app.geometry()
    out = os.path.join(HERE, "..", "docs", f"screenshot-{name}.png")
    server.screenshot(out, f"{width}x{height}+{left}+{top}")
    app.stop()
    if portal:
        portal.terminate()
        portal.wait()


def main():
    server = XServer()
    try:
        server.paint_root("#ff890a")
        shoot(server, "light", dark=False)
        shoot(server, "dark", dark=True)
    finally:
        server.close()


if __name__ == "__main__":
    main()
