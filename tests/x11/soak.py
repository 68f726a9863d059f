#!/usr/bin/python3
"""Soak: the real program under a private Xvfb driven by a seeded random
stream of user actions (picks, copies, adds with names of many characters,
renames, deletes, drags, clears, shrink, resize, dialogs opened and closed),
ended by SIGTERM or SIGKILL at random moments (SIGTERM also with the prompt
open) and started again. After every end the settings file must hold exactly
the collection the driver expects, and no run may report a crash or a
sanitizer finding.

usage: soak.py [--actions N] [--seed S]"""

import argparse
import os
import random
import shutil
import signal
import sys
import tempfile
import time

from xharness import Huelark, XServer, wait_for

PLUS = (4 + 63 + 40 + 14, 29 + 9 + 14 + 13)
DROPPER = (36, 61)
SWATCH = (4 + 63 + 20, 29 + 9 + 30)
TAG_N = (4 + 8 + 14, 29 + 188 + 9)
MAX_ROWS = 8
BOOKMARK = -100
# Qt's double-click interval is 400 ms: a person's next press comes later,
# unless a double click is meant.
PRESS_GAP = 0.5
NAME_CHARS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
              "   =[];#\"'!?&<>%$-_.,éßΩ中ñ")


def trim(text):
    start, end = 0, len(text)
    while start < end and ord(text[start]) <= 32:
        start += 1
    while end > start and ord(text[end - 1]) <= 32:
        end -= 1
    return text[start:end]


def decode_key(key):
    if len(key) < 2 or key[0] != '"' or key[-1] != '"':
        return key
    out, i, body = [], 0, key[1:-1]
    escapes = {"\\": "\\", '"': '"', "t": "\t", "n": "\n", "r": "\r"}
    while i < len(body):
        if body[i] == "\\":
            if body[i + 1] == "u":
                out.append(chr(int(body[i + 2:i + 6], 16)))
                i += 6
                continue
            out.append(escapes[body[i + 1]])
            i += 2
            continue
        out.append(body[i])
        i += 1
    return "".join(out)


class Model:
    """What the collection and the window hold, as the user expects it."""

    def __init__(self):
        self.items = []  # [caption, colour]
        self.selected = None
        self.current = None  # the current colour number, None before any
        self.plus_enabled = False
        self.wide = False

    def taken(self, caption, ignore=None):
        folded = caption.casefold()
        return any(i != ignore and c.casefold() == folded for i, (c, _) in enumerate(self.items))

    def unique(self, wanted, ignore=None):
        candidate, counter = wanted, 1
        while self.taken(candidate, ignore):
            candidate = f"{wanted}{counter}"
            counter += 1
        return candidate

    def add_colour(self, typed):
        text = trim(trim(typed).replace("=", ""))
        if not text:
            text = "%02X%02X%02X" % (self.current & 0xFF, (self.current >> 8) & 0xFF,
                                     (self.current >> 16) & 0xFF)
        position = len(self.items) if self.selected is None else self.selected + 1
        self.items.insert(position, [self.unique(text), self.current])
        self.selected = position
        self.wide = True

    def add_bookmark(self, typed):
        text = trim(trim(typed).replace("=", ""))
        if text:
            self.items.append([self.unique(text), BOOKMARK])
            self.selected = len(self.items) - 1
            self.wide = True

    def rename(self, typed):
        text = trim(typed).replace("=", "")
        if trim(text):
            self.items[self.selected][0] = self.unique(text, ignore=self.selected)

    def move(self, start, target):
        item = self.items.pop(start)
        self.items.insert(target, item)
        self.selected = target


class Soak:

    def __init__(self, seed, config_home):
        self.random = random.Random(seed)
        self.server = XServer()
        self.config_home = config_home
        self.model = Model()
        self.saved = []  # the collection the file held at the last check
        self.app = None
        self.counts = {"actions": 0, "restarts": 0, "kills": 0, "terms": 0, "typing losses": 0}
        self.last_press = 0.0

    # --- the hand ------------------------------------------------------------
    def paced(self, press):
        """A press as a person makes it: never within the double-click
        interval of the one before, which Qt would take as a double click."""
        gap = self.last_press + PRESS_GAP - time.monotonic()
        if gap > 0:
            time.sleep(gap)
        press()
        self.last_press = time.monotonic()

    def click_at(self, x, y, button=1, repeat=1):
        self.paced(lambda: self.server.click(x, y, button=button, repeat=repeat))

    def drag_along(self, start, end, **options):
        self.paced(lambda: self.server.drag(start, end, **options))

    # --- driving -----------------------------------------------------------
    def start(self):
        self.app = Huelark(self.server, self.config_home)
        self.model.selected = None
        self.model.current = None
        self.model.plus_enabled = False
        self.counts["restarts"] += 1
        width = self.app.geometry()[2]
        if width != (375 if self.model.wide else 155):
            raise AssertionError(f"restored width {width}, expected wide={self.model.wide}")

    def at(self, x, y):
        return self.app.at(x, y)

    def title_button(self, gap):
        """A button of the title strip by its right gap, at the window's width."""
        return self.at(self.app.geometry()[2] - gap, 16)

    def ensure_wide(self):
        # The window's state, not its width: a corner drag may leave a wide
        # window a pixel narrower than 375, and ">>" would then narrow it.
        if not self.model.wide:
            self.click_at(*self.title_button(43))  # >>
            wait_for(lambda: self.app.geometry()[2] == 375, what="the wide window")
        self.model.wide = True

    def row_point(self, i):
        return self.at(157 + 60, 29 + 20 * i + 10)

    def wait_prompt(self, caption):
        self.server.wait_for_window(caption, f"the prompt {caption}")

    def prompt_closed(self, caption):
        wait_for(lambda: not self.server.visible_window(caption), what="the prompt to close")
        self.app.wait_settled()

    def answer_prompt(self, caption, name, confirm=True):
        """Types the name and confirms; gives the text the field really held, which
        xdotool may have typed short of the name (it remaps keys for characters
        the keyboard lacks, and a slow program can see the old map)."""
        self.wait_prompt(caption)
        self.server.key("ctrl+a")
        if name:
            self.server.type(name)
        else:
            self.server.key("BackSpace")
        sentinel = "\x01nothing copied\x01"
        self.server.set_clipboard(sentinel)
        self.server.key("ctrl+a", "ctrl+c")
        try:
            held = wait_for(lambda: self.server.clipboard() != sentinel and
                            self.server.clipboard(), timeout=1.5, what="the field's text")
        except AssertionError:
            held = ""  # an empty field copies nothing
        if held != name:
            self.counts["typing losses"] += 1
        self.server.key("Return" if confirm else "alt+c")
        self.prompt_closed(caption)
        return held

    def random_name(self):
        length = self.random.randint(0, 9)
        return "".join(self.random.choice(NAME_CHARS) for _ in range(length))

    def menu(self, keys):
        before = len(self.server.visible_windows_of_class("huelark"))
        self.click_at(*self.at(157 + 100, 29 + 190), button=3)
        wait_for(lambda: len(self.server.visible_windows_of_class("huelark")) > before,
                 what="the menu")
        self.server.key(*keys)

    # --- actions -------------------------------------------------------------
    def pick(self):
        colour = self.random.randrange(0x1000000)
        r, g, b = colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF
        self.server.paint_root("#%02x%02x%02x" % (r, g, b))
        self.drag_along(self.at(*DROPPER), (1600 + self.random.randrange(200),
                                             700 + self.random.randrange(300)), steps=4,
                         arrived=lambda: self.server.pixel(*self.at(*SWATCH)) == (r, g, b))
        self.model.current = r | g << 8 | b << 16
        self.model.plus_enabled = True

    def copy(self):
        if self.model.current is None:
            return
        self.click_at(*self.at(*TAG_N))
        text = str(self.model.current)
        wait_for(lambda: self.server.clipboard() == text, what="the number copy")

    def add(self):
        if self.model.current is None or not self.model.plus_enabled:
            return
        if len(self.model.items) >= MAX_ROWS:
            return
        name = self.random_name()
        self.click_at(*self.at(*PLUS))
        if self.random.random() < 0.1:
            self.answer_prompt("Add Color to Collection", name, confirm=False)
            return
        self.model.add_colour(self.answer_prompt("Add Color to Collection", name))

    def bookmark(self):
        if len(self.model.items) >= MAX_ROWS:
            return
        self.ensure_wide()
        name = self.random_name()
        self.menu(["Down", "Return"])
        self.model.add_bookmark(self.answer_prompt("Add Bookmark", name))

    def select(self):
        if not self.model.items:
            return
        self.ensure_wide()
        i = self.random.randrange(len(self.model.items))
        self.click_at(*self.row_point(i))
        self.model.selected = i
        self.app.wait_settled()

    def rename(self):
        if self.model.selected is None:
            return
        self.ensure_wide()
        name = self.random_name()
        self.menu(["Down", "Down", "Return"])
        self.model.rename(self.answer_prompt("Rename Item", name))

    def delete(self):
        if self.model.selected is None:
            return
        self.ensure_wide()
        # From the top: Add Bookmark, Rename, the sheet, Export, Import, Delete.
        self.menu(["Down"] * 6 + ["Return"])
        self.app.wait_settled()
        del self.model.items[self.model.selected]
        self.model.selected = None

    def clear(self):
        self.ensure_wide()
        # From the top, past the items that act on a selected row only while one is.
        self.menu(["Down"] * (7 if self.model.selected is not None else 5) + ["Return"])
        box = wait_for(lambda: next((w for w in self.server.visible_windows("^Huelark$")
                                     if w != self.app.window), None), what="Clear all?")
        wait_for(lambda: self.server.focused_window() == box, what="Clear all? to take the focus")
        yes = self.random.random() < 0.5
        self.server.key("Return" if yes else "Escape")
        self.app.wait_settled()
        if yes:
            self.model.items.clear()
            self.model.selected = None

    def drag(self):
        if len(self.model.items) < 2:
            return
        self.ensure_wide()
        start = self.random.randrange(len(self.model.items))
        target = self.random.randrange(len(self.model.items))
        self.drag_along(self.row_point(start), self.row_point(target), steps=5)
        self.app.wait_settled()
        if start != target:
            self.model.move(start, target)
        else:
            self.model.selected = start

    def recall(self):
        if not self.model.items:
            return
        self.ensure_wide()
        i = self.random.randrange(len(self.model.items))
        self.click_at(*self.row_point(i), repeat=2)
        self.app.wait_settled()
        self.model.selected = i
        colour = self.model.items[i][1]
        if colour != BOOKMARK:
            self.model.current = colour
            self.model.plus_enabled = False

    def shrink(self):
        self.click_at(*self.title_button(43))
        self.model.wide = not self.model.wide
        wait_for(lambda: self.app.geometry()[2] == (375 if self.model.wide else 155),
                 what="the width to change")

    def resize(self):
        left, top, width, height = self.app.geometry()
        corner = (left + width - 1, top + height - 1)
        self.drag_along(corner, (corner[0] + self.random.randint(-40, 40),
                                  corner[1] + self.random.randint(-30, 60)), steps=4)
        self.app.wait_settled()  # a corner drag leaves the width state as it was

    def dialogs(self):
        if self.random.random() < 0.5:
            self.click_at(*self.at(*SWATCH), repeat=2)
            self.server.wait_for_window("Select Color", "the colour dialog")
            self.server.key("Escape")
            wait_for(lambda: not self.server.visible_window("Select Color"),
                     what="the colour dialog to close")
        else:
            self.click_at(*self.title_button(67))  # ?
            self.server.wait_for_window("^About", "the About dialog")
            self.server.key("Return")
            wait_for(lambda: not self.server.visible_window("^About"), what="About to close")
        self.app.wait_settled()

    # --- ends ----------------------------------------------------------------
    def settings_collection(self):
        path = os.path.join(self.config_home, "Vantrell", "Huelark", "Huelark.INI")
        items, section = [], None
        with open(path, encoding="utf-8") as file:
            for line in file.read().split("\n"):
                if line.startswith("["):
                    section = line
                elif section == "[Colors]" and "=" in line:
                    key, _, value = line.partition("=")
                    items.append([decode_key(key), int(value)])
        return items

    def end(self, how):
        self.app.process.send_signal(how)
        self.app.process.wait(timeout=30)
        output = self.app.stop()
        code = self.app.process.returncode
        self.app = None
        if "Sanitizer" in output or "runtime error" in output:
            raise AssertionError(f"sanitizer report:\n{output}")
        if how == signal.SIGTERM:
            self.counts["terms"] += 1
            if code != 0:
                raise AssertionError(f"exit code {code} after SIGTERM:\n{output}")
            self.saved = [list(i) for i in self.model.items]
        else:
            self.counts["kills"] += 1
            self.model.items = [list(i) for i in self.saved]
            self.model.wide = self.saved_wide
        if os.path.exists(os.path.join(self.config_home, "Vantrell")):
            found = self.settings_collection()
            if found != self.saved:
                raise AssertionError(f"settings file holds {found!r}, expected {self.saved!r}")
        if how == signal.SIGTERM:
            self.saved_wide = self.model.wide

    def end_in_prompt(self):
        """SIGTERM while the prompt is open: the window closes the normal way, the
        prompt counts as cancelled and the collection is saved as it stands."""
        self.ensure_wide()
        self.menu(["Down", "Return"])
        self.wait_prompt("Add Bookmark")
        self.server.type(self.random_name())
        self.end(signal.SIGTERM)
        self.start()

    def run(self, actions):
        actions_table = [(self.pick, 5), (self.copy, 2), (self.add, 6), (self.bookmark, 2),
                         (self.select, 3), (self.rename, 2), (self.delete, 1), (self.clear, 1),
                         (self.drag, 3), (self.recall, 2), (self.shrink, 2), (self.resize, 1),
                         (self.dialogs, 1)]
        choices = [a for a, weight in actions_table for _ in range(weight)]
        self.saved_wide = False
        self.start()
        for n in range(actions):
            action = self.random.choice(choices)
            action()
            self.counts["actions"] += 1
            if self.random.random() < 0.02:
                self.end_in_prompt()
            elif self.random.random() < 0.06:
                time.sleep(self.random.random() * 0.3)  # a moment inside the copy feedback
                self.end(signal.SIGKILL if self.random.random() < 0.25 else signal.SIGTERM)
                self.start()
        self.end(signal.SIGTERM)

    def close(self):
        """Ends what runs; gives what the program printed, for a fault's report."""
        output = self.app.stop() if self.app else ""
        self.server.close()
        return output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--actions", type=int, default=60)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    config_home = tempfile.mkdtemp(prefix="huelark-soak-")
    soak = Soak(args.seed, config_home)
    started = time.monotonic()
    try:
        soak.run(args.actions)
    except Exception as error:  # report the seed with any fault
        print(f"soak: FAULT with seed {args.seed} after {soak.counts}: {error}", file=sys.stderr)
        print(soak.close(), file=sys.stderr)
        return 1
    soak.close()
    shutil.rmtree(config_home, ignore_errors=True)
    c = soak.counts
    print(f"soak: seed {args.seed}, {c['actions']} actions, {c['restarts']} starts, "
          f"{c['terms']} SIGTERM ends, {c['kills']} SIGKILL ends, "
          f"{c['typing losses']} names typed short by xdotool, "
          f"{time.monotonic() - started:.0f} s, 0 faults")
    return 0


if __name__ == "__main__":
    sys.exit(main())
