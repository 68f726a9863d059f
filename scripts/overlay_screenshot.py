#!/usr/bin/python3
"""Inside a headless sway session (tests/wayland/sway-session.sh): opens the
picking overlay over a colourful background and prints a grim screenshot of
the lens's neighbourhood as base64 PNG on standard output."""

import base64
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "wayland"))
import test_sway  # noqa: E402

WORK = os.environ["HUELARK_SESSION_WORK"]


def main():
    background = os.path.join(WORK, "background.png")
    subprocess.run(["convert", "-size", "1920x1080", "xc:", "-sparse-color", "Bilinear",
                    "0,0 #ff5e3a 1919,0 #ffdb4c 0,1079 #1d62f0 1919,1079 #4cd964",
                    background], check=True)
    session = test_sway.Session()
    test_sway.run("swaymsg", f"output HEADLESS-1 bg {background} fill")
    app = subprocess.Popen([test_sway.HUELARK],
                           env=dict(os.environ, XDG_CONFIG_HOME=os.path.join(WORK, "config"),
                                    QT_QPA_PLATFORM="wayland"))
    try:
        test_sway.wait_for(lambda: test_sway.window(), what="the window")
        rect = test_sway.window()["rect"]
        session.pointer(("move", rect["x"] + 36, rect["y"] + 61), ("click", 1))
        test_sway.wait_for(lambda: test_sway.window(name="Pick a color"), what="the overlay")
        session.pointer(("move", 1500, 300))
        shot = os.path.join(WORK, "overlay.png")
        # The lens and the text drawn beside the pick point.
        subprocess.run(["grim", "-g", "1380,180 420x320", shot], check=True)
        with open(shot, "rb") as picture:
            print(base64.b64encode(picture.read()).decode())
    finally:
        app.terminate()
        app.wait()


if __name__ == "__main__":
    main()
