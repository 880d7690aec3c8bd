"""Drives the real editor under X as a user would: xdotool for keys and windows, import for
screenshots. Each test runs on an X server of its own with a window manager on it (openbox unless
the script asks for others, or for none: tests/support/test-display.sh), which ends every process
the test started when the test is over. Every run of the program gets its own home and desktop
(tests/support/test-desktop.sh): XDG folders, the system's shared data without its applications,
and stand-ins for the web browser and a text editor that record what they were asked to open, so
no program of the machine is ever started.

    with Velmora(build_dir) as app:
        app.wait_title("無題 - Velmora")
        app.type("text"); app.key("ctrl+s")
"""
import ctypes
import ctypes.util
import inspect
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

# Waits end as soon as their state comes; the time allowed is for a sanitizer build on a machine
# that runs several tests per core.
DEFAULT_TIMEOUT = 60.0
STARTUP_TIMEOUT = 120.0
SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
TEST_DESKTOP = os.path.join(SUPPORT, "test-desktop.sh")
TEST_DISPLAY = os.path.join(SUPPORT, "test-display.sh")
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


class TestDisplay:
    """An X server of the test's own with `window_manager` ("openbox", "xfwm4" or None) on it.
    While it is held, DISPLAY points at it and what the test starts carries its mark; at the end
    every process so marked is ended, then the server. `current` is the one held now."""
    current = None

    def __init__(self, window_manager="openbox"):
        self.window_manager = window_manager
        self.root = None
        self.process = None
        self.saved = {}

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="velmora-display-")
        self.process = subprocess.Popen(["bash", TEST_DISPLAY, self.window_manager or "none", self.root],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        environment = {}
        for line in self.process.stdout:
            if not line.strip():
                break
            name, value = line.rstrip("\n").split("=", 1)
            environment[name] = value
        else:
            self.process.wait()
            shutil.rmtree(self.root, ignore_errors=True)
            raise AssertionError(f"the test display ({self.window_manager}) did not start")
        self.saved = {name: os.environ.get(name) for name in [*environment, "WAYLAND_DISPLAY"]}
        os.environ.update(environment)
        os.environ.pop("WAYLAND_DISPLAY", None)
        TestDisplay.current = self
        return self

    def __exit__(self, exc_type, *exc):
        TestDisplay.current = None
        self.process.stdin.close()
        status = self.process.wait()
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        shutil.rmtree(self.root, ignore_errors=True)
        if status != 0 and exc_type is None:
            raise AssertionError("a process started on the test display did not end")


def put_on_keys_of_their_own(characters):
    """Gives each of `characters` that no key of the display's keyboard map has a spare key of its
    own, for good. xdotool types such a character by putting it on one spare key and taking it
    off again, character after character: a program that reads a key after the next change
    reads the next character instead. A display has about twenty spare keys, enough for the
    characters any one test types."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    display = x11.XOpenDisplay(None)
    assert display, "cannot open the display"
    try:
        low, high, per_key = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(ctypes.c_void_p(display), ctypes.byref(low), ctypes.byref(high))
        keys = high.value - low.value + 1
        symbols = x11.XGetKeyboardMapping(display, low.value, keys, ctypes.byref(per_key))
        table = [symbols[i] for i in range(keys * per_key.value)]
        x11.XFree(symbols)
        # A Unicode character's keysym, as xdotool looks for it.
        needed = [c for c in dict.fromkeys(characters) if 0x1000000 + ord(c) not in table]
        spare = [low.value + k for k in range(keys) if not any(table[k * per_key.value:(k + 1) * per_key.value])]
        assert len(needed) <= len(spare), f"{len(needed)} characters to type, {len(spare)} spare keys"
        for keycode, character in zip(spare, needed):
            x11.XChangeKeyboardMapping(ctypes.c_void_p(display), keycode, 1,
                                       (ctypes.c_ulong * 1)(0x1000000 + ord(character)), 1)
        x11.XSync(ctypes.c_void_p(display), 0)
    finally:
        x11.XCloseDisplay(ctypes.c_void_p(display))


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout.strip()


def geometry(window):
    """(x, y, width, height) of a window on the screen. (xdotool's getwindowgeometry counts a
    window manager's frame twice.)"""
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return tuple(int(values[name]) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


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
    row_y = wait_for(row_shown, "the finding's row, chosen, in the panel", interval=0.3)
    xdotool("mousemove", "--sync", str(left + width // 3), str(row_y))
    xdotool("click", "--repeat", "2", "--delay", "80", "1")


def type_and_save(app, text, path, expected):
    """Types `text` into the main window where its caret is, saves with Ctrl+S and waits until the
    page at `path` holds `expected`."""
    app.focus()
    app.type(text)
    app.key("ctrl+s")
    wait_for(lambda: read(path) == expected, f"the page saved with {text!r} typed")


def window_title(window):
    return xdotool("getwindowname", window, check=False)


def visible_windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], capture_output=True, text=True)
    return [w for w in out.stdout.split() if w]


def root_windows_property(name):
    """The windows a property of the root window lists, as decimal ids (as xdotool gives them)."""
    out = subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout
    return [str(int(w, 16)) for w in out.split("#", 1)[1].replace(",", " ").split()] if "#" in out else []


def top_level_windows():
    """The windows the window manager manages (_NET_CLIENT_LIST); with none, every visible one
    (menus and pop-ups included)."""
    display = TestDisplay.current
    return root_windows_property("_NET_CLIENT_LIST") if display and display.window_manager else visible_windows()


def active_window():
    """The window the window manager has made the active one (_NET_ACTIVE_WINDOW)."""
    windows = root_windows_property("_NET_ACTIVE_WINDOW")
    return windows[0] if windows else ""


def transient_for(window):
    """The window that `window` is a dialog of (WM_TRANSIENT_FOR), as a decimal id, or ""."""
    if not window:
        return ""
    out = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], capture_output=True, text=True).stdout
    return str(int(out.rsplit("#", 1)[1].strip(), 16)) if "#" in out else ""


def top_of_the_stack():
    """The window the window manager stacks above all others (_NET_CLIENT_LIST_STACKING)."""
    windows = root_windows_property("_NET_CLIENT_LIST_STACKING")
    return windows[-1] if windows else ""


def program_of_its_own(build_dir, folder):
    """The built program in `folder` with everything the build has beside it (pictures, help,
    fonts, the pane's web-process extension...) but its preview folder: tmp/ beside it is then
    this run's alone, whatever tests running at the same time do to theirs. The executable is a
    hard link (a symbolic one would lead back to the build's tmp/)."""
    os.makedirs(folder)
    executable = os.path.join(folder, "velmora")
    try:
        os.link(os.path.join(build_dir, "velmora"), executable)
    except OSError:
        shutil.copy2(os.path.join(build_dir, "velmora"), executable)
    for name in os.listdir(build_dir):
        if name not in ("velmora", "tmp"):
            os.symlink(os.path.join(build_dir, name), os.path.join(folder, name))
    return executable


class Velmora:
    def __init__(self, build_dir, *args):
        self.build_dir = os.path.abspath(build_dir)
        self.args = list(args)
        self.argv0 = None  # the name the program is started by, as `exec -a` gives it
        self.root = tempfile.mkdtemp(prefix="velmora-e2e-")
        self.executable = program_of_its_own(self.build_dir, os.path.join(self.root, "program"))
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
        self.process = subprocess.Popen([self.argv0 or self.executable, *self.args], executable=self.executable,
                                        env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if wait_window:
            self.window = self.find_main_window()
            self.focus()
        return self

    def find_main_window(self, timeout=STARTUP_TIMEOUT):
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
        """Gives the window the keyboard as a click on it would: through the window manager, or
        directly where there is none."""
        window = window or self.window
        display = TestDisplay.current
        if display and display.window_manager:
            # A window under a dialog of its own gives the keyboard to the dialog, as a click does.
            xdotool("windowactivate", window)
            try:
                wait_for(lambda: window in (active_window(), transient_for(active_window())), "")
            except AssertionError:
                active = active_window()
                raise AssertionError(f"the window manager did not activate window {window} ({window_title(window)!r}); "
                                     f"the active one is {active} ({window_title(active) if active else ''!r})") from None
        else:
            xdotool("windowfocus", "--sync", window)

    def key(self, *keys):
        for k in keys:
            xdotool("key", "--clearmodifiers", k)
            time.sleep(0.05)

    def type(self, text):
        for run in re.findall(r"[\x00-\x7f]+|[^\x00-\x7f]+", text):
            if not run.isascii():
                put_on_keys_of_their_own(run)
            xdotool("type", "--delay", "20", run)

    def menu(self, popup_letter, item_letter):
        """Chooses a menu item with the keyboard: alt+letter opens the pop-up, then the mnemonic."""
        self.focus()
        self.key(f"alt+{popup_letter}")
        time.sleep(0.3)
        self.key(item_letter)

    def wait_dialog(self, title=None, timeout=DEFAULT_TIMEOUT):
        """A new visible top-level window other than the main window (with `title` if given)."""
        def search():
            for w in top_level_windows():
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
        # A dialog that is on show may not take keys yet (a sanitizer build on a busy machine):
        # keys it lost leave it open, and the path is typed again.
        for attempt in range(3):
            self.focus(dialog)
            time.sleep(0.5)
            if dialog_title == "開く":
                self.key("ctrl+l")
                time.sleep(0.2)
            self.key("ctrl+a")
            time.sleep(0.2)
            self.type(path)
            time.sleep(0.2)
            self.key("Return")
            try:
                self.wait_dialog_gone(dialog, DEFAULT_TIMEOUT / 2)
                return
            except AssertionError:
                if dialog not in visible_windows():
                    return
                if attempt == 2:
                    raise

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
        return os.path.join(os.path.dirname(self.executable), "tmp")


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


def run(wrap=None, window_managers=("openbox",)):
    """Runs the test_* functions of the script that calls it, in the order they are written (each
    takes the build directory, or what `wrap` makes of it), each on a display of its own under
    each of `window_managers` in turn (None: no window manager); prints a summary line."""
    if len(sys.argv) < 2:
        print(f"usage: {sys.argv[0]} BUILD_DIR", file=sys.stderr)
        sys.exit(2)
    build_dir = sys.argv[1]
    script = vars(sys.modules["__main__"])
    tests = sorted((f for name, f in script.items() if name.startswith("test_") and inspect.isfunction(f)),
                   key=lambda f: f.__code__.co_firstlineno)
    passed = failed = 0
    for test in tests:
        for window_manager in window_managers:
            name = f"{test.__name__} [{window_manager or 'no window manager'}]"
            started = time.monotonic()
            try:
                with TestDisplay(window_manager):
                    (wrap(test) if wrap else test)(build_dir)
                passed += 1
                print(f"ok   {name} ({time.monotonic() - started:.1f}s)")
            except Exception as error:  # noqa: BLE001 - a failure of any kind fails the test
                failed += 1
                # The failing line, for an assertion that carries no message of its own.
                where = traceback.extract_tb(error.__traceback__)[-1]
                print(f"FAIL {name}: {error!r} at {os.path.basename(where.filename)}:{where.lineno}: {where.line}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
