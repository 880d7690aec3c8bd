#!/usr/bin/env python3
"""What the live preview costs as users run the editor, several builds side by side in
interleaved runs under an X server of their own:

- memory: total RSS and PSS of the editor and every process it started, on a 10 KB page, once
  its first preview is drawn, after 1, 20 and 100 refreshes typed in the editor (each key typed
  as soon as the last refresh has been drawn) and after a minute idle; on a 1,048,575-byte page
  once its first preview is drawn and after the keys below;
- time from the last key to the pane drawn (its pixels changed to something other than all
  white), on both pages, over a number of keys, each typed after a pause of its own (the same
  pauses for every build) so that the 2-second tick falls anywhere.

    tools/measure-preview-cost.py [--runs N] [--idle SECONDS] [--keys N] BUILD [BUILD...]

Each key replaces the page's first character, so the page keeps its size and the pane's first
line changes. The pane is watched with tools/screen-watch.c, built in the build folder beside
this repository's tools (build/velmora-screen-watch), which also presses the keys. Every run has
its own profile, data, cache and home; nothing of the user's is touched.
"""
import os
import random
import signal
import statistics
import subprocess
import sys
import time

from measure_run import Editor, build_arguments, interleaved_runs, use_own_display
from screen_watch import ScreenWatch

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WATCH_BUILD = os.path.join(REPOSITORY, "build")
SMALL, LARGE = 10 * 1024, 1048575
CHECKPOINTS = (1, 20, 100)
# The pane's first lines at the window's first size (right of the editor's 600-pixel column).
PANE_FIRST_LINES = (620, 75, 500, 60)


def make_page(size):
    return subprocess.run([sys.executable, os.path.join(REPOSITORY, "tools", "make-large-page.py"), "/dev/stdout",
                           str(size)], check=True, capture_output=True).stdout


def wait_until(condition, what, timeout):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.005)


def main_window():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "velmora"],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True).stdout
        if title.strip().endswith("- Velmora"):
            return window
    return None


def process_tree(pid):
    """`pid` and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    tree, stack = [], [pid]
    while stack:
        process = stack.pop()
        tree.append(process)
        stack.extend(children.get(process, []))
    return tree


def kib(path, field):
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def totals(pid):
    """(RSS, PSS) in MiB of the editor and everything it started."""
    tree = process_tree(pid)
    rss = sum(kib(f"/proc/{p}/status", "VmRSS") for p in tree)
    pss = sum(kib(f"/proc/{p}/smaps_rollup", "Pss") for p in tree)
    return rss / 1024, pss / 1024


def settled_totals(pid, timeout=30.0):
    """The totals once three readings half a second apart lie within 1 % of each other."""
    readings = [totals(pid)]
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.5)
        readings.append(totals(pid))
        last = [r[0] for r in readings[-3:]]
        if len(last) == 3 and max(last) - min(last) <= 0.01 * max(last):
            break
    return readings[-1]


class Pane:
    """The editor's window on `page_bytes`, its pane's first lines drawn, the page's first
    character selected so that each key replaces it."""

    def __init__(self, build, page_bytes):
        self.editor = Editor(build, page_bytes, "velmora-preview-cost-")
        self.window = wait_until(main_window, "the main window", 60)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        self.watch = ScreenWatch(WATCH_BUILD, self.window, PANE_FIRST_LINES)
        wait_until(lambda: self.quiet(300) and self.watch.frames[-1][2] < 1000, "the first preview", 60)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+Home", "shift+Right"], check=True)
        self.letters = 0

    def quiet(self, ms):
        """Whether the pane has drawn nothing for `ms` milliseconds."""
        return time.monotonic() * 1000 - self.watch.frames[-1][0] > ms

    def type_and_wait(self):
        """Replaces the page's first character; milliseconds from the key to the pane drawn."""
        before = self.watch.last_hash()
        if self.letters:
            self.watch.key("BackSpace")
        at = self.watch.key("xy"[self.letters % 2])
        self.letters += 1

        def drawn():
            return next((f[0] for f in self.watch.frames[:] if f[0] >= at and f[1] != before and f[2] < 1000), None)
        shown = wait_until(drawn, "the pane drawn after a key", 30)
        wait_until(lambda: self.quiet(100), "the pane to settle", 30)
        return shown - at

    def close(self):
        self.watch.stop()
        self.editor.__exit__(None, None, None)


def measure_memory(build, idle):
    pane = Pane(build, make_page(SMALL))
    try:
        figures = {"open": settled_totals(pane.editor.process.pid)}
        for refresh in range(1, CHECKPOINTS[-1] + 1):
            pane.type_and_wait()
            if refresh in CHECKPOINTS:
                figures[refresh] = settled_totals(pane.editor.process.pid)
        time.sleep(idle)
        figures["idle"] = totals(pane.editor.process.pid)
        return figures
    finally:
        pane.close()


def measure_keys(build, size, keys):
    """(milliseconds from each key to the pane drawn, totals once the page is shown, totals after
    the keys)."""
    pane = Pane(build, make_page(size))
    try:
        shown = settled_totals(pane.editor.process.pid)
        pauses = random.Random(size)
        latencies = []
        for _ in range(keys):
            time.sleep(pauses.uniform(0, 2))
            latencies.append(pane.type_and_wait())
        return latencies, shown, settled_totals(pane.editor.process.pid)
    finally:
        pane.close()


def main():
    parser = build_arguments(__doc__.split("\n\n")[0], default_runs=3)
    parser.add_argument("--idle", type=float, default=60, help="seconds idle after the last refresh")
    parser.add_argument("--keys", type=int, default=20, help="keys typed on each page for the times")
    args = parser.parse_args()
    # A run ended from outside still ends the editors it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if not os.access(os.path.join(WATCH_BUILD, "velmora-screen-watch"), os.X_OK):
        sys.exit(f"build {WATCH_BUILD}/velmora-screen-watch first (cmake --build build)")
    use_own_display(__file__)

    def measure(build):
        return {"memory": measure_memory(build, args.idle),
                "small": measure_keys(build, SMALL, args.keys),
                "large": measure_keys(build, LARGE, args.keys)}
    results = interleaved_runs(args.builds, args.runs, measure)

    def cell(figures):
        rss = statistics.median(f[0] for f in figures)
        pss = statistics.median(f[1] for f in figures)
        return f"{rss:>7.0f} /{pss:>4.0f}"

    print(f"medians of {args.runs} runs each; memory in MiB, RSS / PSS of the editor and every process it started")
    points = ("open", *CHECKPOINTS, "idle")
    names = ["shown", *(f"after {n}" for n in CHECKPOINTS), f"idle {args.idle:.0f} s"]
    for build, runs in results.items():
        print(f"== {build}")
        print("  10 KB page   " + "".join(f"{name:>14}" for name in names))
        print("               " + "".join(f"{cell([r['memory'][p] for r in runs]):>14}" for p in points))
        print(f"  1 MiB page   {'shown':>14}{'after ' + str(args.keys) + ' keys':>14}")
        print(f"               {cell([r['large'][1] for r in runs]):>14}{cell([r['large'][2] for r in runs]):>14}")
        rss = {p: statistics.median(r["memory"][p][0] for r in runs) for p in CHECKPOINTS}
        print(f"  RSS growth, 10 KB page: 1st → {CHECKPOINTS[-1]}th refresh {100 * (rss[CHECKPOINTS[-1]] / rss[1] - 1):+.1f} %,"
              f" 20th → {CHECKPOINTS[-1]}th {100 * (rss[CHECKPOINTS[-1]] / rss[20] - 1):+.1f} %")
        for page in ("small", "large"):
            times = [t for r in runs for t in r[page][0]]
            print(f"  last key → pane drawn, {'10 KB' if page == 'small' else '1 MiB'} page: median {statistics.median(times):.0f} ms"
                  f" ({min(times):.0f}-{max(times):.0f}, {len(times)} keys)")


if __name__ == "__main__":
    main()
