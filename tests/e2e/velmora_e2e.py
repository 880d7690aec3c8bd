"""Drives the real editor under X as a user would: xdotool for keys and windows, import for
screenshots. Every run gets its own home and desktop (tests/support/test-desktop.sh): XDG folders,
the system's shared data without its applications, and stand-ins for the web browser and a text
editor that record what they were asked to open, so no program of the machine is ever started.

    with Velmora(build_dir) as app:
        app.wait_title("無題 - Velmora")
        app.type("text"); app.key("ctrl+s")
"""
import inspect
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

DEFAULT_TIMEOUT = 20.0
TEST_DESKTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "test-desktop.sh")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from screen_watch import ScreenWatch  # noqa: E402,F401 - for the tests that watch the screen


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Polls `condition` until it returns something true; fails with `what` after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout.strip()


def geometry(window):
    """(x, y, width, height) of a window on the screen."""
    values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def selected_row(shot, area):
    """The screen y of the middle of the widest band of the selection's blue inside `area` (x, y,
    width, height) of the screenshot, when one runs across most of it: a list's chosen row."""
    x, y, width, height = area
    raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    rows = []
    for row in range(height):
        line = raw[row * width * 3:(row + 1) * width * 3]
        blue = sum(1 for i in range(0, len(line), 3) if line[i + 2] > 150 and line[i + 2] - line[i] > 100)
        if blue > width // 2:
            rows.append(y + row)
    return (rows[0] + rows[-1]) // 2 if rows else None


def double_click_chosen_finding(app):
    """Double-clicks, with the real mouse, the chosen row of the page check's panel (docked at the
    bottom of the window, the list holding the keys) once it is on show."""
    left, top, width, height = geometry(app.window)
    shot = f"{app.root}/window.png"
    panel_area = (left, top + height // 2, width, height // 2)

    def row_shown():
        app.screenshot(shot)
        return selected_row(shot, panel_area)
    row_y = wait_for(row_shown, "the finding's row, chosen, in the panel", timeout=10.0, interval=0.3)
    xdotool("mousemove", "--sync", str(left + width // 3), str(row_y))
    xdotool("click", "--repeat", "2", "--delay", "80", "1")


def type_and_save(app, text, path, expected):
    """Types `text` into the main window where its caret is, saves with Ctrl+S and waits until the
    page at `path` holds `expected`."""
    app.focus()
    app.type(text)
    app.key("ctrl+s")
    wait_for(lambda: read(path) == expected, f"the page saved with {text!r} typed", timeout=5.0)


def window_title(window):
    return xdotool("getwindowname", window, check=False)


def visible_windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], capture_output=True, text=True)
    return [w for w in out.stdout.split() if w]


class Velmora:
    def __init__(self, build_dir, *args):
        self.build_dir = os.path.abspath(build_dir)
        self.args = list(args)
        self.argv0 = None  # the name the program is started by, as `exec -a` gives it
        self.root = tempfile.mkdtemp(prefix="velmora-e2e-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.root, "config")
        os.makedirs(self.home, exist_ok=True)
        self.env = dict(os.environ)
        self.env.pop("XDG_CURRENT_DESKTOP", None)
        desktop = subprocess.run(["sh", TEST_DESKTOP, self.root], check=True, capture_output=True, text=True).stdout
        self.env.update(line.split("=", 1) for line in desktop.splitlines() if "=" in line)
        assert self.env["XDG_CONFIG_HOME"] == self.config
        self.env.update(
            HOME=self.home,
            GSETTINGS_BACKEND="memory",
            NO_AT_BRIDGE="1",
            GDK_BACKEND="x11",
        )
        self.process = None
        self.window = None

    # The program ---------------------------------------------------------------------------
    def start(self, wait_window=True):
        executable = os.path.join(self.build_dir, "velmora")
        self.process = subprocess.Popen([self.argv0 or executable, *self.args], executable=executable, env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if wait_window:
            self.window = self.find_main_window()
            self.focus()
        return self

    def find_main_window(self, timeout=DEFAULT_TIMEOUT):
        def search():
            if self.process.poll() is not None:
                raise AssertionError(f"velmora ended early ({self.process.returncode}): {self.output()}")
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "velmora"],
                                 capture_output=True, text=True).stdout.split()
            for w in out:
                if window_title(w).endswith("- Velmora"):
                    return w
            return None
        return wait_for(search, "the main window", timeout)

    def output(self):
        if self.process and self.process.stdout and self.process.poll() is not None:
            return self.process.stdout.read().decode("utf-8", "replace")[-20000:]
        return ""

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.process.poll() is not None, "the program to end", timeout)
        return self.process.returncode

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self.start()

    def __exit__(self, exc_type, *exc):
        self.stop()
        if exc_type is not None:
            # What the program said (a sanitizer's report, say) belongs with the failure.
            output = self.output()
            if output:
                print(f"--- output of velmora ---\n{output}\n--- end of output ---")
        shutil.rmtree(self.root, ignore_errors=True)

    # Windows and keys ----------------------------------------------------------------------
    def title(self):
        return window_title(self.window)

    def wait_title(self, title, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.title() == title, f"the title {title!r} (now {self.title()!r})", timeout)

    def focus(self, window=None):
        xdotool("windowfocus", "--sync", window or self.window)

    def key(self, *keys):
        for k in keys:
            xdotool("key", "--clearmodifiers", k)
            time.sleep(0.05)

    def type(self, text):
        # A character missing from the keyboard map is typed by mapping it to a spare key first;
        # a client that has not yet seen the new map reads the key with the old one. Such
        # characters go slowly, so the map change reaches the program before the key does.
        for run in re.findall(r"[\x00-\x7f]+|[^\x00-\x7f]+", text):
            xdotool("type", "--delay", "20" if run.isascii() else "150", run)

    def menu(self, popup_letter, item_letter):
        """Chooses a menu item with the keyboard: alt+letter opens the pop-up, then the mnemonic."""
        self.focus()
        self.key(f"alt+{popup_letter}")
        time.sleep(0.3)
        self.key(item_letter)

    def wait_dialog(self, title=None, timeout=DEFAULT_TIMEOUT):
        """A new visible top-level window other than the main window (with `title` if given)."""
        def search():
            for w in visible_windows():
                if w == self.window:
                    continue
                name = window_title(w)
                if title is None and name and name != "velmora" or title is not None and name == title:
                    return w
            return None
        return wait_for(search, f"a dialog {title or ''}", timeout)

    def wait_dialog_gone(self, window, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: window not in visible_windows(), "the dialog to close", timeout)

    def choose_file(self, dialog_title, path):
        """Answers the system's open or save dialog with a full path: in the save dialog the name
        field has the focus, in the open dialog ctrl+l opens the location field."""
        dialog = self.wait_dialog(dialog_title)
        self.focus(dialog)
        time.sleep(0.5)
        self.key("ctrl+l" if dialog_title == "開く" else "ctrl+a")
        time.sleep(0.2)
        self.type(path)
        time.sleep(0.2)
        self.key("Return")
        self.wait_dialog_gone(dialog)

    def answer_message(self, key="Return", timeout=DEFAULT_TIMEOUT):
        """Answers the next message box (captioned "Velmora") with `key`; returns nothing."""
        box = self.wait_dialog("Velmora", timeout)
        self.focus(box)
        time.sleep(0.2)
        self.key(key)
        self.wait_dialog_gone(box)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=True)

    # Files beside the program ------------------------------------------------------------------
    def profile_text(self):
        path = os.path.join(self.config, "Trellan", "Velmora.conf")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def recent_files(self):
        """The entries of the profile's section "Recent File List" in file order, as (name, value)."""
        entries, inside = [], False
        for line in self.profile_text().splitlines():
            if line.startswith("["):
                inside = re.fullmatch(r"\[Recent(\\ | )File(\\ | )List\]", line) is not None
            elif inside and "=" in line:
                name, value = line.split("=", 1)
                entries.append((name, value))
        return entries

    def launches(self, program):
        """The arguments the stand-in `program` ("browser" or "editor") was started with."""
        path = os.path.join(self.root, "launched", program)
        return read(path).decode().splitlines() if os.path.exists(path) else []

    def prefer_editor_for_html(self):
        """Makes the stand-in text editor the user's default for HTML files, as editors do."""
        with open(os.path.join(self.config, "mimeapps.list"), "a") as f:
            f.write("[Default Applications]\ntext/html=velmora-test-editor.desktop;\n")

    def remove_browser(self):
        os.remove(os.path.join(self.root, "handlers", "applications", "velmora-test-browser.desktop"))

    def preview_directory(self):
        return os.path.join(self.build_dir, "tmp")


def preload_list(build_dir):
    """LD_PRELOAD for the slowed and logged save (tests/support/slow_save_preload.c). A sanitizer
    build must have its run-time loaded first, so it goes ahead of the library (found from the
    program's own dependencies)."""
    libraries = [os.path.join(os.path.abspath(build_dir), "velmora_fault_preload.so")]
    needed = subprocess.run(["ldd", os.path.join(build_dir, "velmora")], capture_output=True, text=True).stdout
    for line in needed.splitlines():
        parts = line.split()
        if parts and parts[0].startswith("libasan.so") and len(parts) >= 3:
            libraries.insert(0, parts[2])
    return ":".join(libraries)


def scratch(root, name, data):
    path = os.path.join(root, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(wrap=None):
    """Runs the test_* functions of the script that calls it, in the order they are written (each
    takes the build directory, or what `wrap` makes of it); prints a summary line."""
    if len(sys.argv) < 2:
        print(f"usage: {sys.argv[0]} BUILD_DIR", file=sys.stderr)
        sys.exit(2)
    build_dir = sys.argv[1]
    script = vars(sys.modules["__main__"])
    tests = sorted((f for name, f in script.items() if name.startswith("test_") and inspect.isfunction(f)),
                   key=lambda f: f.__code__.co_firstlineno)
    passed = failed = 0
    for test in tests:
        started = time.monotonic()
        try:
            (wrap(test) if wrap else test)(build_dir)
            passed += 1
            print(f"ok   {test.__name__} ({time.monotonic() - started:.1f}s)")
        except Exception as error:  # noqa: BLE001 - a failure of any kind fails the test
            failed += 1
            # The failing line, for an assertion that carries no message of its own.
            where = traceback.extract_tb(error.__traceback__)[-1]
            print(f"FAIL {test.__name__}: {error!r} at {os.path.basename(where.filename)}:{where.lineno}: {where.line}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
