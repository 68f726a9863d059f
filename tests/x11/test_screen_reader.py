"""What a blind user hears: the real program under Xvfb with a window manager
(openbox), the accessibility bus, speech-dispatcher with an output that
writes nowhere, and Orca itself, on the private bus with a scratch home. The
test walks by keyboard and reads what Orca speaks (the "SPEECH OUTPUT" lines
of its debug log), not the accessibility tree."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from xharness import RealWindowTest, rgb, wait_for

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ORCA = "/usr/bin/orca"
SPEECH_MODULES = "/etc/speech-dispatcher/modules"


class OrcaTest(RealWindowTest):
    """Orca and what it needs, for one class of tests."""

    # The program's language, and its texts the tests hear or choose in it.
    LANGUAGE = None
    WORDS = {}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.scratch = tempfile.mkdtemp(prefix="huelark-orca-")
        cls.addClassCleanup(shutil.rmtree, cls.scratch, True)
        runtime = os.path.join(cls.scratch, "run")
        os.makedirs(os.path.join(runtime, "speech-dispatcher"), mode=0o700)
        os.chmod(runtime, 0o700)
        cls.env = dict(cls.server.env, HOME=cls.scratch, XDG_RUNTIME_DIR=runtime,
                       GSETTINGS_BACKEND="memory")
        # Speech goes through libao's null driver: spoken, and heard by nobody.
        with open(os.path.join(cls.scratch, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        speech_config = os.path.join(cls.scratch, "speech-dispatcher")
        os.makedirs(os.path.join(speech_config, "modules"))
        shutil.copy(os.path.join(SPEECH_MODULES, "espeak-ng.conf"),
                    os.path.join(speech_config, "modules"))
        with open(os.path.join(speech_config, "speechd.conf"), "w") as conf:
            conf.write('AudioOutputMethod "libao"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n')
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.start_service(["openbox", "--sm-disable"], cls.env, **quiet)
        cls.start_service([LAUNCHER, "--launch-immediately"], cls.env, stderr=subprocess.DEVNULL)
        speech = cls.start_service(
            ["speech-dispatcher", "-C", speech_config, "-t", "0", "-s",
             "--communication-method", "unix_socket", "--socket-path", socket], cls.env, **quiet)
        cls.wait_while_running(speech, lambda: os.path.exists(socket), "speech-dispatcher")
        # As a desktop with a screen reader has it: assistive technology is on.
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
             "string:IsEnabled", "variant:boolean:true"], env=cls.env,
            capture_output=True).returncode == 0, what="the accessibility bus")
        # Orca's own hook for a user's additions: its debug log written line by
        # line, so the test reads each utterance as it is said.
        customizations = os.path.join(cls.scratch, ".local", "share", "orca")
        os.makedirs(customizations)
        with open(os.path.join(customizations, "orca-customizations.py"), "w") as custom:
            custom.write("import orca.debug\n"
                         "if orca.debug.debugFile:\n"
                         "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        cls.log = os.path.join(cls.scratch, "orca.log")
        cls.orca_output = os.path.join(cls.scratch, "orca.out")
        # Orca refuses to start beside any other Orca of the same user on the
        # machine (it asks pgrep), such as a blind developer's own: this one
        # runs in a process namespace of its own, as in a login of its own,
        # and a stand-in named orca runs outside it all the while, to show it.
        decoy = os.path.join(cls.scratch, "orca")
        shutil.copy(shutil.which("sleep"), decoy)
        cls.start_service([decoy, "infinity"], cls.env)
        with open(cls.orca_output, "w") as output:
            orca = cls.start_service(
                ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc",
                 "/usr/bin/python3", ORCA, "--debug-file", cls.log],
                cls.env, stdout=output, stderr=subprocess.STDOUT)
        # Ready once it has started listening and its first words are out.
        cls.wait_while_running(orca, lambda: "Screen reader on" in cls.read_log(), "Orca",
                               cls.orca_output)

    @classmethod
    def wait_while_running(cls, process, ready, what, output=os.devnull):
        """Waits for a service as long as it lives: a busy machine may take
        minutes, a service that has ended fails the set-up at once."""
        def settled():
            if process.poll() is not None:
                with open(output) as said:
                    raise AssertionError(f"{what} ended with {process.returncode} before it "
                                         f"was ready: {said.read().strip()}")
            return ready()
        wait_for(settled, timeout=240, interval=0.2, what=what)

    @classmethod
    def read_log(cls):
        try:
            with open(cls.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """What Orca has said since the mark."""
        return re.findall(r"SPEECH OUTPUT: '([^']*)'", self.read_log()[self.mark:])

    def say_mark(self):
        self.mark = len(self.read_log())

    def hear(self, text, what=None):
        """Waits until Orca says something that holds the text."""
        try:
            # Long enough for a busy machine; a test that passes waits no longer.
            return wait_for(lambda: any(text in line for line in self.spoken()), timeout=30,
                            what=what or f'Orca saying "{text}"')
        except AssertionError as error:
            raise AssertionError(f"{error}; Orca said {self.spoken()}") from None

    def w(self, text):
        """A text of the program's in its language."""
        return self.WORDS.get(text, text)

    def start_heard(self, **extra):
        self.say_mark()
        # The full stack of every allocation, so that the leak suppression for
        # Qt's accessibility bridge finds its frame in a sanitizer build.
        env = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0"}
        if self.LANGUAGE:
            env.update(LANGUAGE=self.LANGUAGE, LANG=f"{self.LANGUAGE}_DE.UTF-8")
        self.start(**env, **extra)
        self.hear("Huelark frame")
        self.hear(self.w("Eyedropper") + " push button")

    def focus_first_row(self, first, last):
        """Tabs to the list and goes to its first row from the last, so
        that Orca has a move to follow."""
        self.server.key(*["Tab"] * 14)  # past the colour panel, whose "+" is off, to the list
        self.hear(self.w("Color collection"))
        self.say_mark()
        self.server.key("End")
        self.hear(last)
        self.say_mark()
        self.server.key("Home")
        self.hear(first)

    def choose_from_list_menu(self, item, downs):
        """The list's menu by the Menu key, an item by arrows: about `downs`
        of them, more where an item is off (Qt's menus pass over those)."""
        self.say_mark()
        self.server.key("Menu")
        self.server.key(*["Down"] * downs)
        for _ in range(12):
            try:
                wait_for(lambda: self.spoken() and self.w(item) in self.spoken()[-1], timeout=5,
                         what=f"Orca saying {item}")
                break
            except AssertionError:
                self.server.key("Down")
        self.hear(self.w(item))
        self.server.key("Return")

    def pick_by_keyboard(self, html):
        """A keyboard pick of a colour painted on the screen: Space on the
        focused eyedropper, then Return once the swatch shows it."""
        self.server.paint_root(html)
        self.server.move_pointer(1000, 700)
        self.say_mark()
        self.server.key("space")
        wait_for(lambda: self.swatch() == rgb(html), what="the pick")
        self.server.key("Return")

    def answer_file_dialog(self, title, path):
        """The path pasted into the file name, as Orca would echo every key typed."""
        self.server.wait_for_window(self.w(title), "the file dialog")
        self.server.set_clipboard(path)
        self.server.key("ctrl+v", "Return")


class ScreenReaderTest(OrcaTest):

    def test_every_tab_stop_is_spoken_by_name(self):
        self.start_heard()
        # A keyboard pick of a known colour: heard once, as the new colour.
        self.pick_by_keyboard("#3a7bd5")
        self.hear("Current color #3a7bd5, near steelblue, blue",
                  what="the picked colour, its name and its hue family")
        stops = ["Current color", "Add to Collection", "Copy RGB notation", "RGB values",
                 "Copy HTML notation", "HTML value", "Copy Pascal notation",
                 "Pascal TColor value", "Copy C hex notation", "C/C++/Java hex value",
                 "Copy CMYK notation", "CMYK values", "Copy color number", "Color number",
                 "About Huelark", "Show the collection", "Close", "Eyedropper"]
        for name in stops:
            self.server.key("Tab")
            self.hear(name, what=f'Orca naming the Tab stop "{name}"')
        # Announced once: the notification, not again with every step or stop.
        self.assertEqual(sum(line.startswith("notification") and "#3a7bd5" in line
                             for line in self.spoken()), 1, self.spoken())

    def test_recent_colours_and_colour_vision_are_heard_in_the_swatch_menu(self):
        self.start_heard()
        self.pick_by_keyboard("#3a7bd5")
        self.hear("Current color #3a7bd5")
        # Marked first: "Current color" was said with the pick, and the Tab's
        # own words, heard late, would be taken for the menu's first item.
        self.say_mark()
        self.server.key("Tab")
        self.hear("Current color")
        for menu, item in (("Recent Colors", "#3a7bd5"), ("Color Vision", "Protanopia")):
            with self.subTest(menu=menu):
                self.say_mark()
                self.server.key("Menu")
                # Down, item by item, each heard before the next, to the submenu.
                for _ in range(12):
                    heard = len(self.spoken())
                    self.server.key("Down")
                    wait_for(lambda: len(self.spoken()) > heard, timeout=30,
                             what="Orca saying the next item")
                    # Any line since the key: on a busy machine the item's
                    # name may come with or after another utterance.
                    if any(menu in line for line in self.spoken()[heard:]):
                        break
                self.say_mark()
                self.server.key("Right")
                self.hear(item, what=f"the first item of {menu}")
                self.say_mark()
                self.server.key("Escape", "Escape")
                self.hear("Current color", what="the swatch again")

    def test_a_copy_is_acknowledged(self):
        self.start_heard()
        self.pick_by_keyboard("#ff890a")
        self.server.key("Tab", "Tab", "Tab", "Tab", "Tab")  # the HTML tag
        self.hear("Copy HTML notation")
        self.say_mark()
        self.server.key("Return")
        self.hear("Copied #ff890a")

    def test_a_recall_from_the_collection_is_heard(self):
        self.seed("[formMain]\nspbnShrink.Tag=200\n[Colors]\nReds=-100\nSky=14004027\n")
        self.start_heard()
        self.server.key(*["Tab"] * 14)  # past the colour panel, whose "+" is off, to the list
        self.hear("Color collection")
        self.server.key("End")
        self.hear("Sky")
        self.say_mark()
        self.server.key("Return")
        self.hear("notification Current color #3bafd5")

    def test_the_about_link_is_heard_by_its_text(self):
        self.start_heard()
        self.server.key("shift+Tab", "shift+Tab", "shift+Tab", "space")  # "?"
        self.hear("About dialog")
        for _ in range(6):  # from wherever the box puts the focus, Tab reaches the link
            heard = len(self.spoken())
            self.server.key("Tab")
            # Orca names the control the Tab reached (the echo of the key
            # itself is not that). A Tab a busy Orca has not followed in ten
            # seconds is pressed again, as a person would.
            try:
                wait_for(lambda: any(line.strip() != "tab" for line in self.spoken()[heard:]),
                         timeout=10, what="Orca to follow the Tab")
            except AssertionError:
                continue
            if any("Visit product website" in line for line in self.spoken()):
                break
        self.hear("Visit product website for more info")
        self.server.key("Escape")

    def test_the_prompt_speaks_its_label(self):
        self.start_heard()
        self.server.paint_root("#336699")
        self.server.move_pointer(1000, 700)
        self.server.key("space")
        wait_for(lambda: self.swatch() == (0x33, 0x66, 0x99), what="the pick")
        self.server.key("Return", "Tab", "Tab")  # "+"
        self.hear("Add to Collection")
        self.say_mark()
        self.server.key("space")
        self.hear("Name the color")
        self.server.key("Escape")  # the prompt ignores Escape: close it by its button
        self.server.key("Tab", "Tab", "Return")


class ResultsHeardTest(OrcaTest):
    """What each action did, heard where the user is, whatever closed before."""

    def test_a_value_field_is_spoken_whole_and_empty(self):
        self.start_heard()
        self.server.key("Tab", "Tab")
        self.hear(self.w("Copy RGB notation"))
        self.say_mark()
        self.server.key("Tab")
        self.hear(self.w("RGB values"), what="Orca naming the empty field")
        # With a colour, the whole value: no selection read one character short.
        self.server.paint_root("#3a7bd5")
        self.server.move_pointer(1000, 700)
        self.server.key("shift+Tab", "shift+Tab", "shift+Tab", "space")
        wait_for(lambda: self.swatch() == (0x3a, 0x7b, 0xd5), what="the pick")
        self.server.key("Return")
        self.hear(self.w("Current color") + " #3a7bd5, " + self.w("near") + " steelblue")
        self.server.key("Tab", "Tab", "Tab")  # the swatch, "+", the RGB tag
        self.hear(self.w("Copy RGB notation"))
        self.say_mark()
        self.server.key("Tab")
        self.hear("58, 123, 213", what="Orca reading the whole value")

    def import_after_the_first_of_two(self, name, content):
        """Sky and Moss in the collection; a palette file of that name and
        content imported through the list's menu with Sky selected."""
        palette = os.path.join(self.config_home, name)
        with open(palette, "w") as file:
            file.write(content)
        self.seed("[formMain]\nspbnShrink.Tag=200\n[Colors]\nSky=14004027\nMoss=3381555\n")
        self.start_heard()
        self.focus_first_row("Sky", "Moss")
        self.choose_from_list_menu("Import Palette...", 5)
        self.answer_file_dialog("Import Palette", palette)

    def test_the_window_is_heard_after_a_file_dialog(self):
        self.import_after_the_first_of_two("warm.gpl", "GIMP Palette\nName: warm\n255 0 0 Ember\n")
        wait_for(lambda: not self.server.visible_window(self.w("Import Palette")),
                 what="the file dialog to close")
        self.hear(self.w("1 color imported"))
        self.say_mark()
        self.server.key("Down")
        self.hear("Moss", what="Orca following the list after the import")
        # Onto an existing file, answered Yes: the same.
        target = os.path.join(self.config_home, "out.gpl")
        open(target, "w").close()
        self.choose_from_list_menu("Export Palette...", 4)
        self.answer_file_dialog("Export Palette", target)
        self.hear(self.w("already exists"))
        self.server.key(self.w("alt+y"))
        self.hear(self.w("Saved out.gpl"))
        self.say_mark()
        self.server.key("Up")
        self.hear("Ember", what="Orca following the list after the export")

    def test_what_each_edit_did_is_said(self):
        self.seed("[formMain]\nspbnShrink.Tag=200\n[Colors]\nSky=14004027\nMoss=3381555\n"
                  "Coral=5275647\n")
        self.start_heard()
        self.focus_first_row("Sky", "Coral")
        for keys, said in ((["alt+Down"], "Sky moved to position 2 of 3"),
                           (["Delete"], "Sky deleted"),
                           (["ctrl+z"], "Undone: Delete Sky"),
                           (["ctrl+shift+z"], "Redone: Delete Sky"),
                           (["Home", "F2"], "Moss selected"),
                           (["ctrl+a", "B", "o", "g", "Return"], "Renamed to Bog"),
                           (["ctrl+z"], "Undone: Rename Moss to Bog")):
            self.say_mark()
            self.server.key(*keys)
            self.hear(self.w(said))
        self.choose_from_list_menu("Clear Color Items", 7)
        self.hear(self.w("Clear all?"))
        self.say_mark()
        self.server.key("Return")
        self.hear(self.w("The collection was cleared"))

    def test_the_width_button_says_what_it_did(self):
        self.seed("[Colors]\nReds=-100\nSky=14004027\nMoss=3381555\n")
        self.start_heard()
        self.server.key("shift+Tab", "shift+Tab")
        self.hear(self.w("Show the collection"))
        self.say_mark()
        self.server.key("space")
        self.hear(self.w("Collection shown, 2 colors"))
        self.say_mark()
        self.server.key("space")
        self.hear(self.w("Collection hidden"))

    def test_the_profile_in_use_is_heard_in_the_swatch_menu(self):
        self.start_heard()
        self.server.key("Tab")
        self.hear(self.w("Current color"))
        self.say_mark()
        self.server.key("Menu", "Up", "Up", "Up")  # from the end: Automatic, the file, the profile
        self.hear(self.w("No display profile: values as on screen"))
        self.server.key("Escape")

    def test_a_box_is_spoken_whole(self):
        self.import_after_the_first_of_two("glass.gpl",
                                           "GIMP Palette\nChannels: RGBA\n255 0 0 128 Ember\n")
        self.hear(self.w("1 color imported from glass.gpl"))
        self.hear(self.w("the transparency of one color, which came in opaque"))
        self.server.key("Return")


class DialogsHeardTest(OrcaTest):
    """Every dialog the program opens, answered every way it can be, three
    times in a row: after each, the window is heard where the user is."""

    SEEDED = "[formMain]\nspbnShrink.Tag=200\n[Colors]\nSky=14004027\nMoss=3381555\nCoral=5275647\n"
    ROUNDS = 3
    PROFILE = "/usr/share/color/icc/colord/AdobeRGB1998.icc"

    # Where a dialog is opened from: how the focus gets there, and the two
    # keys, each with what Orca must say, that show the window is heard.
    PLACES = {
        "list": ((), (("End", "Coral"), ("Home", "Sky"))),
        "swatch": (("Tab",), (("shift+Tab", "Eyedropper"), ("Tab", "Current color"))),
        "plus": (("Tab", "Tab"), (("shift+Tab", "Current color"), ("Tab", "Add to Collection"))),
        "help": (("shift+Tab", "shift+Tab", "shift+Tab"),
                 (("Tab", "Hide the collection"), ("shift+Tab", "About Huelark"))),
    }

    def go_to(self, place):
        self.seed(self.SEEDED)
        # The colour sheet opens in the browser: a stand-in that opens nothing.
        standin = os.path.join(self.config_home, "bin")
        os.makedirs(standin, exist_ok=True)
        opener = os.path.join(standin, "xdg-open")
        with open(opener, "w") as script:
            script.write("#!/bin/sh\nexit 0\n")
        os.chmod(opener, 0o755)
        self.start_heard(PATH=standin + os.pathsep + os.environ["PATH"])
        if place == "list":
            self.focus_first_row("Sky", "Coral")
            return
        if place == "plus":  # "+" takes a colour: one picked by the keyboard
            self.server.paint_root("#336699")
            self.server.move_pointer(1000, 700)
            self.server.key("space")
            wait_for(lambda: self.swatch() == (0x33, 0x66, 0x99), what="the pick")
            self.server.key("Return")
        keys, checks = self.PLACES[place]
        self.say_mark()
        self.server.key(*keys)
        self.hear(checks[-1][1])

    def heard_at(self, place, what):
        # As a person does: the window is heard back before the next key.
        self.hear("Huelark frame", what=f"Orca naming the window after {what}")
        for key, said in self.PLACES[place][1]:
            self.say_mark()
            self.server.key(key)
            self.hear(said, what=f'Orca saying "{said}" after {what}')

    def open_dialog(self, how):
        """Opens a dialog: through the list's menu, the swatch's menu or keys."""
        kind, detail = how
        if kind == "list menu":
            self.choose_from_list_menu(*detail)
        elif kind == "swatch menu":
            self.server.key("Menu")
            self.server.key(*["Up"] * detail[1])
            self.hear(detail[0])
            self.server.key("Return")
        else:
            self.server.key(*detail)

    def answer(self, title, answer, round_):
        """Answers the dialog of that title, once it shows, and waits until it
        has gone."""
        if title:
            self.server.wait_for_window(f"^{re.escape(title)}$", f"the dialog {title}")
        if answer in ("Yes", "No"):
            self.hear(self.w("Clear all?"))
        # What Orca says from here on is what the answer brought.
        self.say_mark()
        if answer == "file":
            target = {"Import Palette": self.palette,
                      "Display Profile": self.PROFILE}.get(
                title, os.path.join(self.config_home, f"out{round_}.gpl"
                                    if title == "Export Palette" else f"sheet{round_}.html"))
            self.server.set_clipboard(target)
            self.server.key("ctrl+v", "Return")
        elif answer in ("OK", "Yes"):
            self.server.key("Return")
        elif answer == "Cancel":  # the prompt's button, after OK
            self.server.key("Tab", "Tab", "Return")
        elif answer == "No":
            self.server.key("Escape")
        else:
            self.server.key(answer)
        if title:
            wait_for(lambda: not self.server.visible_window(f"^{re.escape(title)}$"),
                     what=f"the dialog {title} to close")

    def test_every_dialog_answered_every_way(self):
        self.palette = os.path.join(self.config_home, "warm.gpl")
        dialogs = [
            # name, where from, how it opens, its title, its answers
            ("import", "list", ("list menu", ("Import Palette...", 5)), "Import Palette",
             ("file", "Escape")),
            ("export", "list", ("list menu", ("Export Palette...", 4)), "Export Palette",
             ("file", "Escape")),
            ("colour sheet", "list", ("list menu", ("Create Color Sheet...", 3)),
             "Save Color Sheet", ("file", "Escape")),
            ("bookmark prompt", "list", ("list menu", ("Add Bookmark", 1)), "Add Bookmark",
             ("OK", "Cancel")),
            ("rename prompt", "list", ("keys", ("F2",)), "Rename Item", ("OK", "Cancel")),
            ("clear", "list", ("list menu", ("Clear Color Items", 7)), None, ("No", "Yes")),
            ("display profile", "swatch", ("swatch menu", ("Display Profile...", 2)),
             "Display Profile", ("file", "Escape")),
            ("colour dialog", "swatch", ("keys", ("Return",)), "Select Color",
             ("OK", "Escape")),
            ("add prompt", "plus", ("keys", ("space",)), "Add Color to Collection",
             ("OK", "Cancel")),
            ("About", "help", ("keys", ("space",)), "About", ("Escape", "Return")),
        ]
        # One dialog, or one dialog and answer ("clear:No"), when looking into it.
        only = os.environ.get("HUELARK_DIALOG", "")
        for name, place, how, title, answers in dialogs:
            for answer in answers:
                if only and only not in (name, f"{name}:{answer}"):
                    continue
                with self.subTest(dialog=name, answer=answer):
                    with open(self.palette, "w") as file:
                        file.write("GIMP Palette\n255 0 0 Ember\n")
                    self.go_to(place)
                    try:
                        for round_ in range(self.ROUNDS):
                            self.open_dialog(how)
                            self.answer(title, answer, round_)
                            if name == "clear" and answer == "Yes":
                                # Nothing left to go to: the undo is heard instead.
                                self.hear("Huelark frame")
                                self.say_mark()
                                self.server.key("ctrl+z")
                                self.hear(self.w("Undone: Clear"))
                                continue
                            self.heard_at(place,
                                          f"{name} answered {answer}, {round_ + 1} times")
                    finally:
                        # Whatever the case found, nothing of it is left open
                        # for the next one.
                        self.server.key("Escape", "Escape")
                        self.app.stop()
                        self.app = None


class ResultsHeardInGermanTest(ResultsHeardTest):
    LANGUAGE = "de"
    WORDS = {
        "Eyedropper": "Pipette",
        "Color collection": "Farbsammlung",
        "Copy RGB notation": "RGB-Schreibweise kopieren",
        "RGB values": "RGB-Werte",
        "Current color": "Aktuelle Farbe",
        "near": "nahe",
        "Import Palette...": "Palette importieren...",
        "Import Palette": "Palette importieren",
        "Export Palette...": "Palette exportieren...",
        "Export Palette": "Palette exportieren",
        "already exists": "existiert bereits",
        "alt+y": "alt+j",
        "1 color imported": "1 Farbe importiert",
        "Saved out.gpl": "out.gpl gespeichert",
        "Sky moved to position 2 of 3": "Sky an Position 2 von 3 verschoben",
        "Sky deleted": "Sky gelöscht",
        "Undone: Delete Sky": "Rückgängig: Sky löschen",
        "Redone: Delete Sky": "Wiederholt: Sky löschen",
        "Renamed to Bog": "Umbenannt in Bog",
        "Undone: Rename Moss to Bog": "Rückgängig: Moss in Bog umbenennen",
        "Clear Color Items": "Farbeinträge leeren",
        "Clear all?": "Alles leeren?",
        "The collection was cleared": "Die Sammlung wurde geleert",
        "1 color imported from glass.gpl": "1 Farbe aus glass.gpl importiert",
        "Show the collection": "Sammlung einblenden",
        "Collection shown, 2 colors": "Sammlung eingeblendet, 2 Farben",
        "Collection hidden": "Sammlung ausgeblendet",
        "No display profile: values as on screen":
            "Kein Bildschirmprofil: Werte wie auf dem Bildschirm",
        "the transparency of one color, which came in opaque":
            "die Transparenz einer Farbe, die deckend übernommen wurde",
    }


if __name__ == "__main__":
    unittest.main(verbosity=2)
