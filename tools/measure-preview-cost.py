#!/usr/bin/env python3
"""What the live preview costs as users run the editor, several builds side by side in
interleaved runs under an X server of their own:

- memory: total RSS, PSS and distinct pages (below) of the editor and every process it
  started, on a 10 KB page, once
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
import struct
import subprocess
import sys
import tempfile
import time

from measure_run import Editor, build_arguments, interleaved_runs, process_tree, use_own_display, wait_until
from screen_watch import ScreenWatch

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WATCH_BUILD = os.path.join(REPOSITORY, "build")
SMALL, LARGE = 10 * 1024, 1048575
PAGE = os.sysconf("SC_PAGE_SIZE")
CHECKPOINTS = (1, 20, 100)
# The pane's first lines at the window's first size (right of the editor's 600-pixel column).
PANE_FIRST_LINES = (620, 75, 500, 60)


def make_page(size):
    return subprocess.run([sys.executable, os.path.join(REPOSITORY, "tools", "make-large-page.py"), "/dev/stdout",
                           str(size)], check=True, capture_output=True).stdout


def main_window():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "velmora"],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True).stdout
        if title.strip().endswith("- Velmora"):
            return window
    return None


def kib(path, field):
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def mapped_ranges(pid):
    """The address ranges of `pid` that hold resident pages (from /proc/PID/smaps)."""
    ranges, current = [], None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 5 and "-" in fields[0] and len(fields[1]) == 4 and ":" in fields[3]:
                current = [int(address, 16) for address in fields[0].split("-")]
            elif fields[0] == "Rss:" and int(fields[1]) > 0:
                ranges.append(current)
    return ranges


def distinct_pages(tree):
    """MiB of physical pages that the processes of `tree` map, each counted once however many of
    them map it: what the editor costs whatever else runs on the machine (PSS depends on that: a
    library page shared with another program counts half). None where the kernel hides the page
    frames (it shows them to root only)."""
    frames = set()
    for pid in tree:
        try:
            with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
                for start, end in mapped_ranges(pid):
                    pagemap.seek(start // PAGE * 8)
                    for (entry,) in struct.iter_unpack("<Q", pagemap.read((end - start) // PAGE * 8)):
                        if entry >> 63:
                            frame = entry & ((1 << 55) - 1)
                            if not frame:
                                return None
                            frames.add(frame)
        except OSError:
            continue
    return len(frames) * PAGE / 2**20


def totals(pid):
    """(RSS, PSS, distinct pages) in MiB of the editor and everything it started."""
    tree = process_tree(pid)
    rss = sum(kib(f"/proc/{p}/status", "VmRSS") for p in tree)
    pss = sum(kib(f"/proc/{p}/smaps_rollup", "Pss") for p in tree)
    return rss / 1024, pss / 1024, distinct_pages(tree)


def resident_total(pid):
    return sum(kib(f"/proc/{p}/status", "VmRSS") for p in process_tree(pid))


def settled_totals(pid, timeout=30.0):
    """The totals once three readings of RSS half a second apart lie within 1 % of each other."""
    readings = [resident_total(pid)]
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.5)
        readings.append(resident_total(pid))
        last = readings[-3:]
        if len(last) == 3 and max(last) - min(last) <= 0.01 * max(last):
            break
    return totals(pid)


class Pane:
    """The editor's window on `page_bytes`, its pane's first lines drawn, the page's first
    character selected so that each key replaces it."""

    def __init__(self, build, page_bytes):
        self.build = build
        self.editor = Editor(build, page_bytes, "velmora-preview-cost-")
        self.window = wait_until(main_window, "the main window", 60)
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], check=True, timeout=20)
        self.watch = ScreenWatch(WATCH_BUILD, self.window, PANE_FIRST_LINES)
        wait_until(lambda: self.quiet(300) and self.watch.frames[-1][2] < 1000, "the first preview", 60)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+Home", "shift+Right"], check=True)
        self.letters = 0
        self.lost = 0

    def quiet(self, ms):
        """Whether the pane has drawn nothing for `ms` milliseconds."""
        return time.monotonic() * 1000 - self.watch.frames[-1][0] > ms

    def type_and_wait(self):
        """Replaces the page's first character; milliseconds from the key to the pane drawn, or
        None when no new picture of the pane came within 30 seconds (the screen is then kept in
        a picture and the run goes on with the next key)."""
        before = self.watch.last_hash()
        if self.letters:
            self.watch.key("BackSpace")
        at = self.watch.key("xy"[self.letters % 2])
        self.letters += 1
        deadline = time.monotonic() + 30
        while True:
            shown = next((f[0] for f in self.watch.frames[:] if f[0] >= at and f[1] != before and f[2] < 1000), None)
            if shown is not None:
                break
            if time.monotonic() > deadline:
                picture = os.path.join(tempfile.gettempdir(), f"velmora-preview-cost-{os.getpid()}-{self.letters}.png")
                subprocess.run(["import", "-window", "root", picture])
                print(f"{self.build}: the pane drew nothing new in 30 s after key {self.letters}"
                      f" (screen: {picture}); not counted", file=sys.stderr)
                self.lost += 1
                return None
            time.sleep(0.005)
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
            latency = pane.type_and_wait()
            if latency is not None:
                latencies.append(latency)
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
        distinct = [f[2] for f in figures if f[2] is not None]
        return f"{rss:.0f}/{pss:.0f}/" + (f"{statistics.median(distinct):.0f}" if distinct else "-")

    print(f"medians of {args.runs} runs each; memory in MiB of the editor and every process it started:"
          " RSS / PSS / distinct pages (each page counted once, root only)")
    points = ("open", *CHECKPOINTS, "idle")
    names = ["shown", *(f"after {n}" for n in CHECKPOINTS), f"idle {args.idle:.0f} s"]
    for build, runs in results.items():
        print(f"== {build}")
        print("  10 KB page   " + "".join(f"{name:>16}" for name in names))
        print("               " + "".join(f"{cell([r['memory'][p] for r in runs]):>16}" for p in points))
        print(f"  1 MiB page   {'shown':>16}{'after ' + str(args.keys) + ' keys':>16}")
        print(f"               {cell([r['large'][1] for r in runs]):>16}{cell([r['large'][2] for r in runs]):>16}")
        rss = {p: statistics.median(r["memory"][p][0] for r in runs) for p in CHECKPOINTS}
        print(f"  RSS growth, 10 KB page: 1st → {CHECKPOINTS[-1]}th refresh {100 * (rss[CHECKPOINTS[-1]] / rss[1] - 1):+.1f} %,"
              f" 20th → {CHECKPOINTS[-1]}th {100 * (rss[CHECKPOINTS[-1]] / rss[20] - 1):+.1f} %")
        for page in ("small", "large"):
            times = [t for r in runs for t in r[page][0]]
            print(f"  last key → pane drawn, {'10 KB' if page == 'small' else '1 MiB'} page: median {statistics.median(times):.0f} ms"
                  f" ({min(times):.0f}-{max(times):.0f}, {len(times)} keys)")


if __name__ == "__main__":
    main()
