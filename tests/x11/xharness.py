"""Drives the real program under a private Xvfb the way a person would:
xdotool for the pointer and keys, xclip for the clipboard, ImageMagick's
import for the screen."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

HUELARK = os.environ.get("HUELARK_BINARY", "huelark")


WIDTH, HEIGHT = 1920, 1080


def coded(x, y):
    """The colour of the pixel at (x, y) in the coordinate image."""
    return x & 0xFF, y & 0xFF, ((x >> 8) & 0xF) | (((y >> 8) & 0xF) << 4)


def decoded(number):
    r, g, b = number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF
    return r | (b & 0xF) << 8, g | (b >> 4) << 8


def write_coordinate_image(path, width=WIDTH, height=HEIGHT):
    """A picture whose every pixel encodes its own coordinates (PPM, or PNG
    through ImageMagick when the name ends in .png)."""
    # Row by row, a channel at a time: a 4K picture in a second, not in ten.
    red = bytes(x & 0xFF for x in range(width))
    blue_of_x = bytes((x >> 8) & 0xF for x in range(width))
    row = bytearray(3 * width)
    ppm = path if path.endswith(".ppm") else path + ".ppm"
    with open(ppm, "wb") as image:
        image.write(b"P6 %d %d 255\n" % (width, height))
        for y in range(height):
            row[0::3] = red
            row[1::3] = bytes([y & 0xFF]) * width
            row[2::3] = bytes(b | ((y >> 8) & 0xF) << 4 for b in blue_of_x)
            image.write(row)
    if ppm != path:
        subprocess.run(["convert", ppm, path], check=True)
        os.remove(ppm)


def coordinate_picture(test_class):
    """A fresh folder with the coordinate image in it, removed after the
    test class: (folder, image path)."""
    folder = tempfile.mkdtemp(prefix="huelark-root-")
    test_class.addClassCleanup(shutil.rmtree, folder, True)
    path = os.path.join(folder, "coordinates.ppm")
    write_coordinate_image(path)
    return folder, path


def rgb(html):
    """The (r, g, b) of an HTML colour text."""
    return tuple(int(html.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))


def without_recent_colours(data, encoding="utf-8"):
    """The settings file's text or bytes without the [History] section that
    every colour chosen in the window writes, for tests about the rest."""
    header, following, newline = "[History]", "\n[", "\n"
    if isinstance(data, bytes):
        header, following, newline = (text.encode(encoding)
                                      for text in (header, following, newline))
    cut = data.find(header)
    if cut < 0:
        return data
    end = data.find(following, cut)
    return data[:cut] if end < 0 else data[:cut] + data[end + len(newline):]


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}")


def end_process(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


OVERLAY = "^Pick a color$"  # the picking overlay's windows


class XServer:
    """A private Xvfb on a free display, 1920x1080x24."""

    def __init__(self, size="1920x1080x24"):
        read_fd, write_fd = os.pipe()
        # -noreset: the root keeps its colour when the last client leaves.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size,
             "-noreset", "-nolisten", "tcp"],
            pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def run(self, *args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True,
                              text=True).stdout

    def paint_root(self, colour):
        self.run("xsetroot", "-solid", colour)

    def show_on_root(self, image_path, probe):
        """Puts an image on the root; `probe` is a point and its expected colour.
        ImageMagick's display exits with 1 even when it succeeds, so the screen
        itself is checked."""
        self.run("display", "-window", "root", image_path, check=False)
        point, colour = probe
        if self.pixel(*point) != colour:
            raise RuntimeError("the root image did not show")

    def pixel(self, x, y):
        """The (r, g, b) of one screen pixel."""
        out = subprocess.run(
            ["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
            env=self.env, check=True, capture_output=True).stdout
        return tuple(out[:3])

    def screenshot(self, path, crop=None):
        args = ["import", "-window", "root"]
        if crop:
            args += ["-crop", crop, "+repage"]
        self.run(*args, path)

    def clipboard(self):
        return self.run("xclip", "-o", "-selection", "clipboard", check=False)

    def set_clipboard(self, text):
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True,
                       env=self.env, check=True)

    def move_pointer(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y, button=1, repeat=1):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(repeat),
                 "--delay", "80", str(button))

    def drag(self, start, end, steps=8, button=1, arrived=None):
        """Press at start, move there in steps, release: a hand-made drag. With
        `arrived`, the button is released only once that holds."""
        (x0, y0), (x1, y1) = start, end
        self.run("xdotool", "mousemove", str(x0), str(y0), "mousedown", str(button))
        for i in range(1, steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            self.run("xdotool", "mousemove", str(x), str(y))
        if arrived:
            wait_for(arrived, what="the drag to arrive")
        self.run("xdotool", "mouseup", str(button))

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", "--", text)

    def visible_windows(self, name):
        return self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False).split()

    def window_pixels(self, window):
        """The raw pixels of a window as it shows on the screen."""
        left, top, width, height = self.geometry(window)
        return subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth",
             "8", "rgb:-"], env=self.env, check=True, capture_output=True).stdout

    def focused_window(self):
        return self.run("xdotool", "getwindowfocus", "-f", check=False).strip()

    def wait_for_window(self, name, what):
        """Waits for a window to be mapped and to hold the keyboard focus, so
        that keys typed next reach it."""
        window = wait_for(lambda: self.visible_window(name), what=what)
        wait_for(lambda: self.focused_window() == window, what=f"{what} to take the focus")
        return window

    def visible_windows_of_class(self, name):
        return self.run("xdotool", "search", "--onlyvisible", "--class", name,
                        check=False).split()

    def visible_window(self, name):
        ids = self.visible_windows(name)
        return ids[-1] if ids else None

    def geometry(self, window):
        """(x, y, width, height) of a window, from xwininfo."""
        info = self.run("xwininfo", "-id", window)
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Huelark:
    """One run of the real program with its own settings folder."""

    def __init__(self, server, config_home, extra_env=None):
        self.server = server
        self.scale = float((extra_env or {}).get("QT_SCALE_FACTOR", 1))
        env = dict(server.env, XDG_CONFIG_HOME=config_home)
        env.update(extra_env or {})
        self.process = subprocess.Popen([HUELARK], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        self.window = wait_for(lambda: self._main_window(), what="the main window")
        self.wait_settled()

    def _main_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"huelark ended early:\n{self.process.stdout.read()}")
        return self.server.visible_window("^Huelark$")

    def geometry(self):
        return self.server.geometry(self.window)

    def at(self, x, y):
        """A point given in the window's logical coordinates, on the screen."""
        left, top, _, _ = self.geometry()
        return left + round(x * self.scale), top + round(y * self.scale)

    def wait_settled(self):
        """Waits until the window has drawn what it was asked to: its pixels are
        the same in two looks at it, one poll apart."""
        previous = [None]

        def same():
            now = self.server.window_pixels(self.window)
            unchanged = now == previous[0]
            previous[0] = now
            return unchanged
        wait_for(same, interval=0.1, what="the window to settle")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        output = self.process.stdout.read()
        self.process.stdout.close()
        return output


class RealWindowTest(unittest.TestCase):
    """A fresh X server per test class and a fresh settings folder per test."""

    server = None

    @classmethod
    def setUpClass(cls):
        # Class cleanups run even when a set-up fails half way: nothing it
        # started outlives the test to hold ctest's pipes open.
        cls.server = XServer()
        cls.addClassCleanup(cls.server.close)

    @classmethod
    def start_service(cls, args, env=None, **popen_args):
        """A helper process for the whole class, ended with it."""
        process = subprocess.Popen(args, env=env or cls.server.env, **popen_args)
        cls.addClassCleanup(end_process, process)
        return process

    def setUp(self):
        self.config_home = tempfile.mkdtemp(prefix="huelark-test-")
        self.addCleanup(shutil.rmtree, self.config_home, True)
        self.server.paint_root("#336699")
        self.app = None

    def tearDown(self):
        if self.app:
            output = self.app.stop()
            self.assertNotIn("runtime error", output)  # UBSan
            self.assertNotIn("Sanitizer", output)  # ASan and LSan
            self.assertEqual(self.app.process.returncode, 0, output)  # SIGTERM ends it normally

    def start(self, **extra_env):
        self.app = Huelark(self.server, self.config_home, extra_env)
        return self.app

    # Window coordinates of the controls in the narrow window.
    TITLE_STRIP = (60, 12)
    DROPPER = (4 + 12 + 20, 29 + 12 + 20)
    SHRINK_BUTTON = (4 + 97 + 11, 4 + 12)
    SWATCH = (4 + 63 + 20, 29 + 9 + 30)
    TAGS = {name: (4 + 8 + 14, 29 + top + 9) for name, top in
            (("r", 68), ("#", 92), ("$", 116), ("0x", 140), ("k", 164), ("n", 188))}
    FIELDS = {name: (4 + 36 + 50, y) for name, (_, y) in TAGS.items()}

    PLUS = (4 + 63 + 40 + 14, 29 + 9 + 14 + 13)

    def settings_file(self):
        return os.path.join(self.config_home, "Vantrell", "Huelark", "Huelark.INI")

    def seed(self, content):
        """Writes the settings file: text as UTF-8, or bytes as they are."""
        os.makedirs(os.path.dirname(self.settings_file()), exist_ok=True)
        data = content.encode("utf-8") if isinstance(content, str) else content
        with open(self.settings_file(), "wb") as file:
            file.write(data)

    def read(self):
        with open(self.settings_file(), encoding="utf-8") as file:
            return file.read()

    def read_bytes(self):
        with open(self.settings_file(), "rb") as file:
            return file.read()

    def end(self, sig):
        self.app.process.send_signal(sig)
        self.app.process.wait(timeout=15)
        output = self.app.stop()
        self.app = None
        self.assertNotIn("ERROR: AddressSanitizer", output)
        return output

    def run_pick(self, *args, point=(1500, 800), keys=("Return",), button=None, env=None):
        """Runs `huelark --pick ARGS`, waits for its overlay, moves the pointer
        to the point, then presses the keys or the button (1, 3 or "double").
        (exit code, standard output, standard error)."""
        env = dict(self.server.env, XDG_CONFIG_HOME=self.config_home, **(env or {}))
        process = subprocess.Popen([HUELARK, "--pick", *args], env=env, text=True,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            wait_for(lambda: process.poll() is not None or self.server.visible_window(OVERLAY),
                     what="the picking overlay")
            if process.poll() is None:
                self.server.wait_for_window(OVERLAY, "the picking overlay")
                self.server.move_pointer(*point)
                if button == "double":  # as fast as a hand does it
                    self.server.run("xdotool", "click", "--repeat", "2", "--delay", "1", "1")
                elif button:
                    self.server.click(*point, button=button)
                else:
                    self.server.key(*keys)
            out, err = process.communicate(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.assertNotIn("Sanitizer", err)
        self.assertNotIn("runtime error", err)
        return process.returncode, out, err

    def open_menu(self, point):
        """Right-click, and wait for the popup menu: one more window of ours."""
        before = len(self.server.visible_windows_of_class("huelark"))
        self.server.click(*point, button=3)
        wait_for(lambda: len(self.server.visible_windows_of_class("huelark")) > before,
                 what="the menu")

    def swatch(self):
        return self.server.pixel(*self.app.at(*self.SWATCH))

    def copied(self, point):
        """Clicks a tag or field and returns what it put on the clipboard."""
        self.server.set_clipboard("")
        self.server.click(*point)
        return wait_for(lambda: self.server.clipboard(), what="a copy on the clipboard")

    def error_box(self):
        """Waits for a window titled like the main window that is not it, and
        for it to hold the keyboard focus: every caller answers it with a key,
        which a busy machine otherwise delivers before the box has the focus."""
        box = wait_for(lambda: next((w for w in self.server.visible_windows("^Huelark$")
                                     if not self.app or w != self.app.window), None),
                       what="the error box")
        wait_for(lambda: self.server.focused_window() == box, what="the error box to take the focus")
        return box

    def end_through_error_box(self):
        """SIGTERM, then the error box of the end write, answered with Return."""
        self.app.process.send_signal(signal.SIGTERM)
        self.error_box()
        self.server.key("Return")
        self.app.process.wait(timeout=15)
        output = self.app.stop()
        returncode = self.app.process.returncode
        self.app = None
        self.assertEqual(returncode, 0, output)

    def add_color(self, html, name=None, key="Return"):
        """Picks a colour in the colour dialog and adds it through "+": the name
        typed (none: the proposed one), then the key pressed in the prompt."""
        self.set_color_with_dialog(html)
        self.server.click(*self.app.at(*self.PLUS))
        self.server.wait_for_window("Add Color to Collection", "the prompt")
        if name is not None:
            self.server.type(name)
        self.server.key(key)
        if key == "Return":
            wait_for(lambda: not self.server.visible_window("Add Color to Collection"),
                     what="the prompt to close")

    def set_color_with_dialog(self, html):
        """Double-click the swatch, type the colour into the dialog's HTML field."""
        self.server.click(*self.app.at(*self.SWATCH), repeat=2)
        self.server.wait_for_window("Select Color", "the colour dialog")
        self.server.key("alt+h")
        self.server.type(html)
        self.server.key("Return")
        wait_for(lambda: not self.server.visible_window("Select Color"),
                 what="the colour dialog to close")
        wait_for(lambda: self.server.pixel(*self.app.at(*self.SWATCH)) == rgb(html),
                 what="the swatch to show the colour")
