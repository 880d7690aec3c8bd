"""What the measurement scripts share: an X server of their own with a window manager on it, an
editor started on a page with its own profile, data, cache and home, so that nothing of the
user's is touched, the loop that measures several builds in interleaved runs, and the wait for a
state."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


TEST_DISPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support", "test-display.sh")


def use_own_display(script):
    """Starts `script` again on an X server of its own with openbox on it, as users have a window
    manager (tests/support/test-display.sh), unless it already runs on such a display."""
    if not os.environ.get("VELMORA_TEST_DISPLAY"):
        root = tempfile.mkdtemp(prefix="velmora-measure-display-")
        os.execvp("bash", ["bash", TEST_DISPLAY, "openbox", root, "--", sys.executable, os.path.abspath(script),
                           *sys.argv[1:]])


def build_arguments(description, default_runs):
    """A parser taking `--runs N` and the build folders; scripts add their own options to it."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--runs", type=int, default=default_runs, help="runs of each build, taken in turn")
    parser.add_argument("builds", nargs="+")
    return parser


def interleaved_runs(builds, runs, measure):
    """{build folder: [measure(build folder) of each round]} over `runs` rounds, each of which
    measures every build once, in turn, so that a slow spell of the machine falls on all of them
    alike rather than on one build's runs."""
    builds = [os.path.realpath(b) for b in builds]
    results = {b: [] for b in builds}
    for _ in range(runs):
        for build in builds:
            results[build].append(measure(build))
    return results


def wait_until(condition, what, timeout, on_timeout=None, interval=0.005):
    """What `condition()` gives once it gives something true, asked every `interval` seconds; after
    `timeout` seconds without, `on_timeout()` (to keep what shows why) and the script ends."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            if on_timeout:
                on_timeout()
            sys.exit(f"timed out waiting for {what}")
        time.sleep(interval)


class ScratchHome:
    """A home with configuration, data and cache folders of its own, removed at the end."""

    def __init__(self, prefix):
        self.root = tempfile.mkdtemp(prefix=prefix)
        for name in ("home", "config", "data", "cache"):
            os.makedirs(os.path.join(self.root, name))
        self.env = dict(os.environ)
        self.env.update(HOME=os.path.join(self.root, "home"), XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_DATA_HOME=os.path.join(self.root, "data"), XDG_CACHE_HOME=os.path.join(self.root, "cache"),
                        GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", GDK_BACKEND="x11")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.root, ignore_errors=True)


def process_tree(pid):
    """`pid` and every process below it, by the parent field of /proc/PID/stat."""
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


def find_window():
    """The editor's window once it is mapped, else None."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "velmora"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


class Editor:
    """The editor of `build` started on a page holding `page_bytes` (without a page when None),
    in `home` or else a scratch home of its own; `new_previews()` are the preview files that
    appeared in the build's tmp/ since."""

    def __init__(self, build, page_bytes, prefix, home=None):
        self.own_home = home is None
        self.home = ScratchHome(prefix) if home is None else home
        arguments = [os.path.join(build, "velmora")]
        if page_bytes is not None:
            page = os.path.join(self.home.root, "page.jsp")
            with open(page, "wb") as f:
                f.write(page_bytes)
            arguments.append(page)
        self.preview_dir = os.path.join(build, "tmp")
        self.before = self.previews()
        self.process = subprocess.Popen(arguments, env=self.home.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def previews(self):
        folder = self.preview_dir
        return {n for n in os.listdir(folder) if n.endswith(".TMP.html")} if os.path.isdir(folder) else set()

    def new_previews(self):
        return self.previews() - self.before

    def end(self):
        """Ends the editor as the desktop's log-out does (SIGTERM), so that it keeps its profile."""
        self.process.terminate()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.own_home:
            self.home.__exit__(*exc)
