"""What the Wayland tests share: looking at the screen through the portal, a
command-line pick driven to its end, the files made meanwhile, and the
pointer driver."""

import ctypes
import os
import re
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from xharness import coded, decoded, wait_for  # noqa: E402

HUELARK = os.environ["HUELARK_BINARY"]
WORK = os.environ["HUELARK_SESSION_WORK"]
# Where the build has it, the program ending by a crash signal prints its stack.
CRASH_TRACE = {"LD_PRELOAD": os.environ["HUELARK_CRASH_TRACE"]} \
    if os.environ.get("HUELARK_CRASH_TRACE") else {}


def screen_picture():
    """The whole screen through a portal screenshot: width, height and RGB bytes.
    A desktop that is changing its outputs (KWin just after a new scale)
    declines a screenshot a moment: it is asked again until it takes one."""
    shot = os.path.join(WORK, "probe.png")
    said = []

    def taken():
        result = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__),
                                                              "portal_shot.py"), shot],
                                capture_output=True, text=True)
        said[:] = [result.stderr]
        return result.returncode == 0
    try:
        wait_for(taken, timeout=30, interval=0.2, what="a portal screenshot")
    except AssertionError as timeout:
        raise AssertionError(f"{timeout}: {said}") from None
    ppm = subprocess.run(["convert", shot, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    os.remove(shot)
    _, width, height, _, pixels = ppm.split(maxsplit=4)
    return int(width), int(height), pixels


def screen_bytes():
    """The whole screen as RGB bytes, through a portal screenshot."""
    return screen_picture()[2]


def screen_pixel(x, y, width=1920):
    offset = (y * width + x) * 3
    return tuple(screen_bytes()[offset:offset + 3])


def screen_has_run(colour, length=20):
    """Whether the screen holds a run of pixels of one colour (a themed panel)."""
    return bytes(colour) * length in screen_bytes()


class FilesMade:
    """The names of the files made in the given folders while it is open, as
    the kernel reports them (a file made and removed at once counts)."""
    IN_CREATE, IN_MOVED_TO, IN_NONBLOCK = 0x100, 0x80, 0o4000

    def __init__(self, *folders):
        self.folders = folders

    def __enter__(self):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(self.IN_NONBLOCK)
        self.watches = {libc.inotify_add_watch(self.fd, folder.encode(),
                                               self.IN_CREATE | self.IN_MOVED_TO): folder
                        for folder in self.folders}
        self.names = []
        return self

    def __exit__(self, *_):
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            data = b""
        os.close(self.fd)
        while data:
            watch, _, _, length = struct.unpack_from("iIII", data)
            name = data[16:16 + length].rstrip(b"\0").decode()
            self.names.append(os.path.join(self.watches[watch], name))
            data = data[16 + length:]


def stacks_of(pid):
    """Where each thread of a process is, as gdb sees it: what a process that
    does not end is waiting for."""
    try:
        return subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 30"],
                              capture_output=True, text=True, timeout=120).stdout
    except (OSError, subprocess.TimeoutExpired) as error:
        return f"(no stacks: {error})"


def pick_command(env, point, ready, move, click, way=None, lens=False):
    """`huelark --pick --format number`; once `ready` holds, the pointer moves
    to the point and double-clicks until the pick ends (a click before the
    picker is up lands on the desktop and does nothing). The picked pixel,
    printed on exactly one line whatever came after the first click; with
    `way`, the still must have come that way ("through the desktop portal" ...);
    with `lens`, the screen must first show the lens beside the point (at
    scale 1, of a point clear of the right and bottom edges)."""
    env = dict(env, QT_LOGGING_RULES="huelark.still.debug=true", **CRASH_TRACE)
    pick = subprocess.Popen([HUELARK, "--pick", "--format", "number"], env=env, text=True,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        wait_for(ready, what="the pick to be ready")
        move(*point)
        if lens:
            # The middle of the magnified pick point: past the gap, the frame
            # and half the lens's 120 pixels.
            wait_for(lambda: screen_pixel(point[0] + 86, point[1] + 86) == coded(*point),
                     what="the lens at the pointer")

        said = []

        # Reads what the pick prints while it waits: a pick that fills its
        # pipe would otherwise wait on us as we wait on it.
        def ended():
            click()
            click()
            try:
                said[:] = pick.communicate(timeout=0.5)
            except subprocess.TimeoutExpired:
                return False
            return True
        try:
            wait_for(ended, timeout=30, what="the pick to end")
        except AssertionError:
            stacks = stacks_of(pick.pid)
            pick.kill()
            out, err = pick.communicate()
            raise AssertionError(f"the pick at {point} did not end; it printed {out!r} and "
                                 f"said {err!r}; its threads were at:\n{stacks}")
        out, err = said
    finally:
        if pick.poll() is None:
            pick.kill()
            pick.wait()
    if pick.returncode != 0:
        raise AssertionError(f"the pick at {point} failed ({pick.returncode}): {err}")
    if way and f"huelark.still: {way}" not in err:
        raise AssertionError(f"the still did not come {way}: {err}")
    if len(out.splitlines()) != 1:
        raise AssertionError(f"--pick printed {out!r}, not one line")
    return decoded(int(out))


def hovered(env, folder, ready, move, cancel, first, points):
    """`huelark --pick` with its log of the pick point on: once `ready` holds,
    the pointer moves to `first` (where neither the pointer's rest nor a point
    is) and then to each point (logical positions of the layout, each a
    pixel of its own), and the overlay's log says the colour it shows under
    each; then `cancel` ends the pick. Gives, for each point, the colour and
    the still's pixel, and the log's lines on the still. Each answer is the
    one the overlay logged right after it had the pointer at that point: an
    answer to an earlier move that comes late is not taken for it."""
    log = os.path.join(folder, f"pick-{time.monotonic_ns()}")
    env = dict(env, QT_LOGGING_RULES="huelark.pick.debug=true", **CRASH_TRACE)
    with open(log, "w", encoding="utf-8") as output:
        pick = subprocess.Popen([HUELARK, "--pick"], env=env, stdout=output,
                                stderr=subprocess.STDOUT, text=True)

    def said():
        with open(log, encoding="utf-8") as output:
            return output.read()

    def events():
        """The overlay's pointer positions and the pixels they gave, in order."""
        return re.findall(r"huelark.pick: (?:pointer at QPointF\(([-\d.e]+),([-\d.e]+)\)|"
                          r"at pixel (\d+,\d+): ([0-9a-f]{6}))", said())
    try:
        shown = []
        try:
            wait_for(ready, what="the picking overlay")
            consumed = 0
            for point in [first] + points:
                polls = [0]

                def arrived():
                    # A desktop may give a window that has just appeared
                    # the pointer only with the next move: sent again now and then.
                    if polls[0] % 10 == 0:
                        move(*point)
                    polls[0] += 1
                    found = events()
                    for i in range(consumed, len(found) - 1):
                        x, y = found[i][:2]
                        if x and abs(float(x) - point[0]) <= 1 and abs(float(y) - point[1]) <= 1 \
                                and found[i + 1][2]:
                            return i + 1, found[i + 1][2:]
                    return None
                consumed, (pixel, colour) = wait_for(arrived, what=f"the overlay at {point}")
                number = int(colour, 16)
                shown.append(((number & 255, number >> 8 & 255, number >> 16 & 255), pixel))
        except AssertionError as timeout:
            raise AssertionError(f"{timeout}; the pick said:\n{said()}") from None
        cancel()
        pick.wait(timeout=20)
    finally:
        if pick.poll() is None:
            pick.kill()
            pick.wait()
    return shown[1:], re.findall(r"huelark.pick: (still .*)", said())


def on_a_still_screen(look, hover, alike=lambda before, after: before == after):
    """What `hover` gives, and the screen as `look` saw it just before, once
    `look` saw it alike before and after: a screen that changed meanwhile (a
    background still coming, a desktop changing its outputs) is looked at
    again, twice at most."""
    for _ in range(3):
        before = look()
        shown = hover()
        if alike(before, look()):
            return before, shown
    raise AssertionError("the screen kept changing")


class PointerDriver:
    """The tests' pointer driver (virtual pointer or fake input), kept running
    so that clients see one pointer device from the start."""

    def __init__(self):
        self.driver = subprocess.Popen([os.environ["HUELARK_VPOINTER"]], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
        if self.driver.stdout.readline().strip() != "ready":
            raise RuntimeError("the pointer driver did not start")

    def step(self, *words):
        self.driver.stdin.write(" ".join(str(w) for w in words) + "\n")
        self.driver.stdin.flush()
        if self.driver.stdout.readline().strip() != "ok":
            raise RuntimeError(f"the pointer driver refused {words}")

    def move(self, x, y):
        self.step("move", x, y)

    def click(self, button=1):
        self.step("click", button)

    def close(self):
        self.driver.stdin.close()
        self.driver.wait()
