#!/usr/bin/python3
"""Makes the README's screenshots: the real program under a private Xvfb, once
in the light theme and once in the dark one (a python-dbusmock portal on a
private session bus), the lens of `huelark --pick` at 16x over small text, and
the colour sheet's contrast table as Chromium shows it. Run from the
repository: scripts/screenshots.sh"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "x11"))

import dbusmock  # noqa: E402
from xharness import HUELARK, OVERLAY, Huelark, XServer, wait_for  # noqa: E402

DOCS = os.path.join(HERE, "..", "docs")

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
    config = config_with(SEED)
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
    out = os.path.join(DOCS, f"screenshot-{name}.png")
    server.screenshot(out, f"{width}x{height}+{left}+{top}")
    app.stop()
    if portal:
        portal.terminate()
        portal.wait()


def config_with(settings):
    config = tempfile.mkdtemp(prefix="huelark-shot-")
    os.makedirs(os.path.join(config, "Vantrell", "Huelark"))
    with open(os.path.join(config, "Vantrell", "Huelark", "Huelark.INI"), "w") as file:
        file.write(settings)
    return config


def shoot_lens(server):
    """The lens at 16x with its pixel grid, on the edge of a small letter."""
    work = tempfile.mkdtemp(prefix="huelark-lens-")
    text = os.path.join(work, "text.png")
    subprocess.run(["convert", "-size", "1920x1080", "gradient:#fdf6e3-#dfe9f5", "-font",
                    "DejaVu-Sans", "-pointsize", "13", "-fill", "#1d62f0",
                    "-annotate", "+1200+600", "Huelark picks this pixel", text], check=True)
    server.run("display", "-window", "root", text, check=False)
    env = dict(server.env, XDG_CONFIG_HOME=config_with("[formMain]\nZoom=16\n"))
    pick = subprocess.Popen([HUELARK, "--pick"], env=env, stdout=subprocess.DEVNULL)
    try:
        server.wait_for_window(OVERLAY, "the picking overlay")
        x, y = 1214, 592
        server.move_pointer(x, y)
        # The lens's view starts past a gap of 24 and its frame; at 16x the
        # tip's block in its middle is outlined in red.
        middle = (x + 25 + 60, y + 25 + 60)
        wait_for(lambda: server.pixel(middle[0] - 9, middle[1]) == (255, 0, 0),
                 what="the lens at 16x")
        shot = os.path.join(work, "lens.png")
        server.screenshot(shot, f"200x200+{x - 20}+{y - 20}")
        subprocess.run(["convert", shot, "-filter", "point", "-resize", "200%",
                        os.path.join(DOCS, "lens-zoom.png")], check=True)
    finally:
        pick.terminate()
        pick.wait()


SHEET = """[Colors]
Ink=2039583
Paper=16448250
Tomato=4678655
Amber=49151
Sky blue=15780518
Teal=8421376
"""


def shoot_sheet():
    """The colour sheet's contrast table, as a browser shows the exported page."""
    browser = shutil.which("chromium")
    if not browser:
        print("no chromium: docs/sheet-contrast.png left as it is")
        return
    work = tempfile.mkdtemp(prefix="huelark-sheet-")
    sheet = os.path.join(work, "sheet.html")
    subprocess.run([HUELARK, "--export", sheet], check=True,
                   env=dict(os.environ, XDG_CONFIG_HOME=config_with(SHEET)))
    page = os.path.join(work, "page.png")
    subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--window-size=1300,1300", f"--screenshot={page}", "file://" + sheet],
                   check=True, capture_output=True)
    # From the contrast table's heading to the table's end.
    subprocess.run(["convert", page, "-crop", "1300x600+0+600", "+repage", "-trim",
                    "-bordercolor", "white", "-border", "12",
                    os.path.join(DOCS, "sheet-contrast.png")], check=True)


def main():
    server = XServer()
    try:
        server.paint_root("#ff890a")
        shoot(server, "light", dark=False)
        shoot(server, "dark", dark=True)
        shoot_lens(server)
    finally:
        server.close()
    shoot_sheet()


if __name__ == "__main__":
    main()
