#!/usr/bin/python3
"""Runs the benchmarks on a private Xvfb and writes their figures as a table
into README.md, between the bench-table markers. Each figure is a ratio to a
floor measured in the same run. Run through scripts/benchmarks.sh."""

import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "x11"))

from xharness import XServer  # noqa: E402

BUILD = os.path.join(ROOT, "build", "release")


def run(server, *args):
    """Runs a benchmark on the X server with a session bus of its own, as every
    desktop session has (without one, Qt's D-Bus tries to launch one first)."""
    env = dict(server.env, XDG_CONFIG_HOME=os.path.join(BUILD, "bench-config"))
    bus = ["dbus-run-session", "--config-file",
           os.path.join(ROOT, "tests", "x11", "private-bus.conf"), "--"]
    out = subprocess.run(bus + list(args), env=env, check=True, capture_output=True,
                         text=True).stdout
    print(out)
    return out


def resident_kib(pid):
    with open(f"/proc/{pid}/status", encoding="utf-8") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))


def window_memory(server, colours=1000000):
    """The window's resident memory (KiB) at rest, with `colours` read from
    the settings file at start, and after as many imported into an empty
    window, each a second after the window showed or the import answered."""
    work = os.path.join(BUILD, "bench-memory")
    gpl = os.path.join(work, "many.gpl")
    os.makedirs(work, exist_ok=True)
    with open(gpl, "w", encoding="utf-8") as palette:
        palette.write("GIMP Palette\nName: many\n")
        palette.writelines(f"{i % 256} {i // 256 % 256} {i // 65536 % 256}\tColour {i}\n"
                           for i in range(colours))
    bus = subprocess.Popen(["dbus-daemon", "--config-file",
                            os.path.join(ROOT, "tests", "x11", "private-bus.conf"),
                            "--nofork", "--print-address=1"], stdout=subprocess.PIPE, text=True)
    env = dict(server.env, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip())

    def measured(config, then=None):
        env["XDG_CONFIG_HOME"] = os.path.join(work, config)
        window = subprocess.Popen([f"{BUILD}/huelark"], env=env)
        try:
            for _ in range(600):
                if server.visible_window("^Huelark$"):
                    break
                time.sleep(0.05)
            if then:
                subprocess.run(then, env=env, check=True, capture_output=True)
            time.sleep(1)
            return resident_kib(window.pid)
        finally:
            window.kill()
            window.wait()

    try:
        subprocess.run([f"{BUILD}/huelark", "--import", gpl], check=True, capture_output=True,
                       env=dict(env, XDG_CONFIG_HOME=os.path.join(work, "read")))
        rest = measured("empty")
        read = measured("read")
        imported = measured("imported", [f"{BUILD}/huelark", "--import", gpl])
    finally:
        bus.terminate()
        bus.wait()
        subprocess.run(["rm", "-rf", work], check=True)
    return rest, read, imported, colours


def spaced(count):
    """A count as the README writes it: 1 000 000."""
    return f"{count:,}".replace(",", " ")


def numbers(line):
    return [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", line)]


def main():
    server = XServer()
    try:
        startup = run(server, f"{BUILD}/bench/bench_startup", f"{BUILD}/huelark",
                      f"{BUILD}/bench/bench_minimal_window", "21")
        pick = run(server, f"{BUILD}/bench/bench_pick", f"{BUILD}/huelark",
                   f"{BUILD}/bench/bench_minimal_lens")
        memory = window_memory(server)
    finally:
        server.close()
    collection = subprocess.run([f"{BUILD}/bench/bench_collection"], check=True,
                                capture_output=True, text=True).stdout
    settings = subprocess.run([f"{BUILD}/bench/bench_settings"], check=True,
                              capture_output=True, text=True).stdout
    exchange = subprocess.run([f"{BUILD}/bench/bench_exchange"], check=True,
                              capture_output=True, text=True).stdout
    scale = subprocess.run([f"{BUILD}/bench/bench_scale"], check=True,
                           capture_output=True, text=True).stdout
    print(scale)
    print(exchange)
    # The picking overlay on each headless desktop with its real portal (needs
    # root). KWin grants its screenshot interface to the program a desktop
    # entry names: the session writes ours for the benchmark's binary.
    # The memory rows come from sway at 3840 x 2160, where a frame is 32 MiB.
    overlays = {}
    for desktop, session, options in (("sway", "sway", []), ("GNOME", "gnome", []),
                                      ("KWin", "kde", []),
                                      ("sway 4K", "sway", ["--size", "3840x2160"])):
        bench = f"{BUILD}/bench/bench_overlay"
        overlays[desktop] = subprocess.run(
            [os.path.join(ROOT, "tests", "wayland", f"{session}-session.sh"), *options, bench],
            env=dict(os.environ, HUELARK_BINARY=bench,
                     HUELARK_USER_UNIT=f"{BUILD}/libhuelark_user_unit.so"),
            capture_output=True, text=True).stdout
        print(overlays[desktop])

    lines = {name: [l for l in text.splitlines()] for name, text in
             (("startup", startup), ("pick", pick), ("collection", collection),
              ("settings", settings), ("exchange", exchange), ("scale", scale))}
    lines.update({desktop: text.splitlines() for desktop, text in overlays.items()})
    find = lambda name, start: next(l for l in lines[name] if l.startswith(start))  # noqa: E731
    app, floor = numbers(find("startup", "huelark")), numbers(find("startup", "minimal window"))
    bare = numbers(find("pick", "bare"))[0]
    read = numbers(find("pick", "screen read alone"))[0]
    step = numbers(find("pick", "pick step in"))[0]
    step32 = numbers(find("pick", "pick step at 32x"))[1]
    grab = numbers(find("pick", "query_pointer + QScreen"))[-2]
    drag = numbers(find("pick", "CPU per event"))[0]
    painted_move, _, lens_floor = numbers(find("pick", "CPU per painted move"))[:3]
    formats = numbers(find("pick", "all copy formats"))[0]
    conversion = numbers(find("pick", "sRGB conversion of a pick"))[0]
    css_name = numbers(find("pick", "CSS name of a colour"))[0]
    xkcd_name = numbers(find("pick", "xkcd name of a colour"))[0]
    small = numbers(find("collection", "10 000"))
    large = numbers(find("collection", "100 000"))
    s_small = numbers(find("settings", "10 000"))
    s_large = numbers(find("settings", "100 000"))
    rows = [
        ("start to first map", f"{app[0]:.0f} ms", f"{floor[0]:.0f} ms (a top-level label)",
         f"{app[0] / floor[0]:.2f}"),
        ("start to first paint", f"{app[1]:.0f} ms",
         f"{floor[1]:.0f} ms (the label, which loads its font after its map)",
         f"{app[1] / floor[1]:.2f}"),
        ("memory 1 s after start", f"{app[2] / 1024:.1f} MiB",
         f"{floor[2] / 1024:.1f} MiB (the label)", f"{app[2] / floor[2]:.2f}"),
        ("screen read of a pick step", f"{read:.0f} µs", f"{bare:.0f} µs (bare X round trip)",
         f"{read / bare:.2f}"),
        ("whole pick step, painted", f"{step:.0f} µs", f"{bare:.0f} µs", f"{step / bare:.2f}"),
        ("whole pick step with the lens at 32x, painted", f"{step32:.0f} µs",
         "16 667 µs (one frame at 60 Hz)", f"{step32 / 16667:.3f}"),
        ("program's CPU per pointer event, fast drag of 2 000 moves", f"{drag:.0f} µs",
         f"{bare:.0f} µs (bare X round trip)", f"{drag / bare:.2f}"),
        ("program's CPU per painted pointer move, one a 60 Hz frame", f"{painted_move:.0f} µs",
         f"{lens_floor:.0f} µs (a Qt window painting the same lens, the swatch and the six "
         "values in one widget)",
         f"{painted_move / lens_floor:.2f}"),
        ("every copy format of one colour", f"{formats:.1f} µs", f"{step:.0f} µs (one pick step)",
         f"{formats / step:.2f}"),
        ("a pick converted into sRGB through an Adobe RGB profile", f"{conversion:.2f} µs",
         f"{step:.0f} µs (one pick step)", f"{conversion / step:.3f}"),
        ("nearest CSS name of a colour, median", f"{css_name:.1f} µs",
         f"{step:.0f} µs (one pick step)", f"{css_name / step:.2f}"),
        ("nearest xkcd name of a colour, median", f"{xkcd_name:.1f} µs",
         f"{step:.0f} µs (one pick step)", f"{xkcd_name / step:.2f}"),
        ("read with QScreen::grabWindow", f"{grab:.0f} µs", f"{bare:.0f} µs",
         f"{grab / bare:.2f}"),
        ("collection of 100 000 items", f"{large[-1]:.0f} ms", f"{small[-1]:.1f} ms (10 000)",
         f"{large[-1] / small[-1]:.2f}"),
        ("save 100 000 items", f"{s_large[-3]:.0f} ms", f"{s_small[-3]:.1f} ms (10 000)",
         f"{s_large[-3] / s_small[-3]:.2f}"),
        ("end write of 100 000 items, merged with an edit on disk", f"{s_large[-2]:.0f} ms",
         f"{s_large[-3]:.0f} ms (plain save)", f"{s_large[-2] / s_large[-3]:.2f}"),
        ("load 100 000 items", f"{s_large[-1]:.0f} ms", f"{s_small[-1]:.1f} ms (10 000)",
         f"{s_large[-1] / s_small[-1]:.2f}"),
    ]
    for start, measure in (("import of same-named", "import of 100 000 same-named colours"),
                           ("CSS import", "import of a CSS file of 100 000 properties"),
                           ("template of unmatched", "expansion of a 1 MiB template of `{a`")):
        small_ms, large_ms = (float(n) for n in re.findall(r"([\d.]+) ms", find("exchange", start)))
        small_name = "100 KiB" if "template" in start else "10 000"
        rows.append((measure, f"{large_ms:.0f} ms", f"{small_ms:.1f} ms ({small_name})",
                     f"{large_ms / small_ms:.2f}"))
    # Per colour at 1 000 and 1 000 000 (imports: 3 000 000) colours: the
    # columns are import, awk, export, start, end write and plain write.
    per_colour = {count: numbers(find("scale", f"{count:<10d} "))[1::2]
                  for count in (1000, 1000000, 3000000)}
    for column, measure, big in ((0, "import of a .gpl", 3000000), (2, "export as .gpl", 1000000),
                                 (3, "start: the settings file read", 1000000),
                                 (4, "end write", 1000000)):
        rows.append((f"{measure}, per colour, at {spaced(big)} colours",
                     f"{per_colour[big][column]:.2f} µs",
                     f"{per_colour[1000][column]:.2f} µs (at 1 000)",
                     f"{per_colour[big][column] / per_colour[1000][column]:.2f}"))
    for big in (1000000, 3000000):
        rows.append((f"import of a .gpl of {spaced(big)} colours",
                     f"{per_colour[big][0]:.2f} µs a colour",
                     f"{per_colour[big][1]:.2f} µs (awk summing the same lines)",
                     f"{per_colour[big][0] / per_colour[big][1]:.2f}"))
    rows.append(("end write of 1 000 000 colours", f"{per_colour[1000000][4]:.3f} µs a colour",
                 f"{per_colour[1000000][5]:.3f} µs (a plain write of its bytes, with fsync)",
                 f"{per_colour[1000000][4] / per_colour[1000000][5]:.2f}"))
    rest, read, imported, colours = memory
    for how, kib in (("read from the settings file at start", read),
                     ("imported into an empty window", imported)):
        above = (kib - rest) * 1024 / colours
        rows.append((f"window's memory with {spaced(colours)} colours {how}: {above:.0f} bytes "
                     "a colour above rest (goal: at most 100)", f"{kib / 1024:.0f} MiB",
                     f"{rest / 1024:.1f} MiB at rest", f"{kib / rest:.2f}"))
    for desktop in overlays:
        if desktop == "sway 4K":
            if any(line.startswith("memory at rest") for line in lines[desktop]):
                rest = numbers(find(desktop, "memory at rest"))
                up = numbers(find(desktop, "memory with the overlay up"))
                after = numbers(find(desktop, "memory after the overlay closed"))
                rows += [
                    ("Wayland (sway, 3840 x 2160): memory with the overlay up, in frames above "
                     "rest", f"{up[0]:.0f} MiB", f"{rest[0]:.0f} MiB at rest, frame "
                     f"{rest[1]:.1f} MiB", f"{up[1]:.2f}"),
                    ("Wayland (sway, 3840 x 2160): memory after the overlay closed",
                     f"{after[0]:.0f} MiB", f"{rest[0]:.0f} MiB at rest", f"{after[1]:.2f}"),
                ]
            continue
        if not any(line.startswith("click to the overlay") for line in lines[desktop]):
            continue
        way = find(desktop, "the still came").split("came", 1)[1].strip()
        portal = numbers(find(desktop, "bare portal"))[0]
        first = numbers(find(desktop, "click to the overlay"))[0]
        worst, worst_ratio, worst_bare = numbers(find(desktop, "the worst run's first frame"))[:3]
        lens = numbers(find(desktop, "pointer move to the lens"))[0]
        slowest = numbers(find(desktop, "slowest pointer move"))[0]
        slowest32 = numbers(find(desktop, "pointer move to the lens at 32x"))[3]
        rows += [
            (f"Wayland ({desktop}): click to the overlay's first frame, the still {way}",
             f"{first:.0f} ms", f"{portal:.0f} ms (bare portal screenshot)",
             f"{first / portal:.2f}"),
            (f"Wayland ({desktop}): the worst of 5 such runs, against its own bare screenshot",
             f"{worst:.0f} ms", f"{worst_bare:.0f} ms", f"{worst_ratio:.2f}"),
            (f"Wayland ({desktop}): pointer move to the lens handed to the compositor", f"{lens:.1f} ms",
             "16.7 ms (one frame at 60 Hz)", f"{lens / 16.7:.2f}"),
            (f"Wayland ({desktop}): the slowest such move",
             f"{slowest:.1f} ms", "16.7 ms", f"{slowest / 16.7:.2f}"),
            (f"Wayland ({desktop}): pointer move to the lens at 32x, the slowest",
             f"{slowest32:.1f} ms", "16.7 ms (one frame at 60 Hz)", f"{slowest32 / 16.7:.2f}"),
        ]
    table = ["| measure | Huelark | floor | ratio |", "|---|---|---|---|"]
    table += [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows]
    readme_path = os.path.join(ROOT, "README.md")
    with open(readme_path, encoding="utf-8") as file:
        readme = file.read()
    start, end = "<!-- bench-table:start -->", "<!-- bench-table:end -->"
    head, rest = readme.split(start)
    _, tail = rest.split(end)
    with open(readme_path, "w", encoding="utf-8") as file:
        file.write(head + start + "\n" + "\n".join(table) + "\n" + end + tail)
    print("\n".join(table))


if __name__ == "__main__":
    main()
