"""`huelark --import` of the style sheets design systems publish, against an
independent reader: postcss finds the custom properties and culori converts
their colours (tests/css-reference, installed by scripts/test.sh). Every colour
the reference finds comes in, by name and value, in order, and nothing else;
the transparency note counts the colours that had alpha below 1."""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HUELARK = os.environ["HUELARK_BINARY"]
MODULES = os.environ["HUELARK_CSS_REFERENCE"]  # node_modules of tests/css-reference
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "css-reference",
                         "reference.js")

SHEETS = [
    "tailwindcss/theme.css",                  # oklch()
    "@radix-ui/colors/*.css",                 # hex, color(display-p3 ...), alpha
    "open-props/*.min.css",                   # hsl(), oklch() with var(), BEM-free utilities
    "@primer/primitives/dist/css/**/*.css",   # attribute selectors, rgb() with alpha
]


def sheets():
    files = []
    for pattern in SHEETS:
        found = sorted(glob.glob(os.path.join(MODULES, pattern), recursive=True))
        if not found:
            raise AssertionError(f"no style sheet matches {pattern} in {MODULES}")
        files += [f for f in found if ".shadow." not in f]
    return files


def reference(files):
    result = subprocess.run(["node", REFERENCE, *files], env=dict(os.environ, NODE_PATH=MODULES),
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("the reference failed: " + result.stderr[-2000:])
    out = result.stdout
    return {entry["file"]: entry["items"] for entry in map(json.loads, out.splitlines())}


def imported(settings):
    """(caption, '#rrggbb') of each colour in the settings file, copy marks gone."""
    items = []
    with open(settings, encoding="utf-8") as file:
        section = None
        for line in file:
            line = line.rstrip("\n")
            if line.startswith("["):
                section = line
            elif section == "[Colors]" and "=" in line:
                caption, number = line.rsplit("=", 1)
                value = int(number)
                caption = re.sub(r" \(\d+\)$", "", caption)
                items.append((caption, "#%02x%02x%02x" % (value & 0xFF, value >> 8 & 0xFF,
                                                          value >> 16 & 0xFF)))
    return items


def close(hex_a, hex_b):
    """Equal, or one step apart in a channel: the two converters' matrices
    differ in the last digits."""
    a = bytes.fromhex(hex_a[1:])
    b = bytes.fromhex(hex_b[1:])
    return all(abs(x - y) <= 1 for x, y in zip(a, b))


class CssReferenceTest(unittest.TestCase):

    def test_design_system_sheets_import_as_the_reference_reads_them(self):
        files = sheets()
        expected = reference(files)
        colours = exact = 0
        for path in files:
            with self.subTest(sheet=os.path.relpath(path, MODULES)), \
                    tempfile.TemporaryDirectory() as home:
                env = dict(os.environ, XDG_CONFIG_HOME=home, LANGUAGE="en", LC_ALL="C.UTF-8")
                env.pop("DISPLAY", None)
                env.pop("WAYLAND_DISPLAY", None)
                result = subprocess.run([HUELARK, "--import", path], env=env,
                                        capture_output=True, text=True, timeout=60)
                want = expected[path]
                if not want:
                    self.assertEqual(result.returncode, 3, result.stderr)
                    self.assertIn("no custom property holds a color", result.stderr)
                    continue
                self.assertEqual(result.returncode, 0, result.stderr)
                got = imported(os.path.join(home, "Vantrell", "Huelark", "Huelark.INI"))
                self.assertEqual([name for name, _ in got], [item["name"] for item in want])
                for (name, hex_got), item in zip(got, want):
                    self.assertTrue(close(hex_got, item["hex"]),
                                    f"{name}: {hex_got}, the reference {item['hex']}")
                    colours += 1
                    exact += hex_got == item["hex"]
                translucent = sum(1 for item in want if item["alpha"] < 1)
                note = re.search(r"the transparency of (one|\d+) colors?", result.stderr)
                self.assertEqual(0 if not note else 1 if note[1] == "one" else int(note[1]),
                                 translucent, result.stderr)
        print(f"{len(files)} style sheets, {colours} colours, {exact} exact, "
              f"{colours - exact} one step apart", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
