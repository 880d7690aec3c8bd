"""The Windows editor end to end, under wine on the run's own X server: a page of awkward bytes
opened, typed in and saved (the same bytes as the Linux editor gives for the same keys), the page
drawn by the program's own renderer in the pane, the profile in the registry under
HKEY_CURRENT_USER\\Software\\Trellan\\Velmora, and -Unregister taking the shell's rows away.

    test_windows_editor.py BUILD_WINDOWS_DIR [LINUX_BUILD_DIR]

The wine prefix is the run's (WINEPREFIX, made by tools/test.sh); the test clears its own keys.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from velmora_e2e import Velmora, read, run, visible_windows, wait_for, window_title, xdotool  # noqa: E402

# Wine's first window on a loaded machine has taken 9 s to appear.
WINE_TIMEOUT = 60.0
EMULATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run-under-wine.sh")

# NUL, a bare CR, a bare LF, CR LF, "表" (trail byte 0x5C), half-width katakana, code page 932's
# NEC-selected IBM duplicate of "纊" (ED 40) beside IBM's own (FA 5C), a lead byte cut short,
# a pictogram as its raw bytes (F8 9F) and as a reference, and a line in red for the pane.
PAGE = (b"<html><body>\x00a\rb\nc\r\n\x95\x5c\xb6\xc5 \xed\x40\xfa\x5c \x81 \xf8\x9f &#63647;\r\n"
        b"<font color=\"#ff0000\">\x81\xa1\x81\xa1\x81\xa1\x81\xa1\x81\xa1\x81\xa1\x81\xa1\x81\xa1</font>\r\n")
TYPED = "abc"
SAVED = PAGE + TYPED.encode()


def read_now(path):
    """The file's bytes, or None in the moment a replace has its name away."""
    try:
        return read(path)
    except FileNotFoundError:
        return None


def windows_path(path):
    """A path of this machine as wine's programs name it (drive Z: is the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine(*args, **kwargs):
    return subprocess.run([EMULATOR, *args], capture_output=True, **kwargs)


def with_the_wine_server_ended(test):
    """`test`, then a wait until the prefix's wine server has ended (a few seconds after its last
    program), so that the registry it holds is on disk before the test's display ends every
    process started on it, the server among them: killed, it keeps nothing for the next test."""
    def wrapped(build_dir):
        try:
            test(build_dir)
        finally:
            env = dict(os.environ)
            env.setdefault("WINEPREFIX", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                      "build-windows", "wine-prefix"))
            subprocess.run(["wineserver", "--wait"], env=env, timeout=WINE_TIMEOUT)
    return wrapped


def registry(key):
    """The key with everything under it as `reg export` writes it (UTF-16): its text, or None."""
    folder = tempfile.mkdtemp(prefix="velmora-reg-")
    try:
        out = os.path.join(folder, "key.reg")
        if wine("reg", "export", key, windows_path(out), "/y").returncode != 0 or not os.path.exists(out):
            return None
        return read(out).decode("utf-16")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def forget_registration():
    for key in (r"HKCU\Software\Trellan", r"HKCU\Software\Classes\Orvane.Document", r"HKCU\Software\Classes\.jsp"):
        wine("reg", "delete", key, "/f")


class WineVelmora:
    """velmora.exe under wine, found by its main window."""

    def __init__(self, build_dir, *args):
        self.executable = os.path.join(os.path.abspath(build_dir), "velmora.exe")
        self.args = list(args)
        self.process = None
        self.window = None

    def __enter__(self):
        self.process = subprocess.Popen([EMULATOR, self.executable, *self.args], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def wait_window(self, title):
        def search():
            if self.process.poll() is not None:
                raise AssertionError(f"velmora.exe ended early ({self.process.returncode})")
            for w in visible_windows():
                if window_title(w) == title:
                    return w
            return None
        self.window = wait_for(search, f"the window {title!r}", WINE_TIMEOUT)
        return self.window

    def wait_exit(self):
        wait_for(lambda: self.process.poll() is not None, "velmora.exe to end", WINE_TIMEOUT)
        return self.process.returncode


def type_and_save(window):
    """Into the editor (clicked, so that it has the focus whatever manages the windows): to the
    end of the page, the typed text, then ctrl+s."""
    xdotool("windowactivate", "--sync", window, check=False)
    xdotool("windowfocus", "--sync", window)
    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    xdotool("mousemove", "--window", window, str(int(geometry["WIDTH"]) // 4), str(int(geometry["HEIGHT"]) // 2))
    xdotool("click", "1")
    time.sleep(0.3)
    xdotool("key", "--clearmodifiers", "ctrl+End")
    xdotool("type", "--delay", "50", TYPED)
    xdotool("key", "--clearmodifiers", "ctrl+s")


def red_pixels_right_of(path, window, fraction):
    """How many pure red pixels the screenshot at `path` has in the window right of `fraction`
    of its width (the preview pane)."""
    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    x, y = int(geometry["X"]), int(geometry["Y"])
    width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
    left = x + int(width * fraction)
    crop = f"{x + width - left}x{height}+{left}+{y}"
    out = subprocess.run(["convert", path, "-crop", crop, "+repage", "-fx", "(r>0.8&&g<0.25&&b<0.25)?1:0",
                          "-format", "%[fx:mean*w*h]", "info:"], capture_output=True, text=True, check=True).stdout
    return float(out)


def test_a_page_of_awkward_bytes_is_typed_in_and_saved_as_the_linux_editor_saves_it(build_dir):
    forget_registration()
    scratch = tempfile.mkdtemp(prefix="velmora-wine-")
    try:
        folder = os.path.join(scratch, "サイト")
        os.makedirs(folder)
        page = os.path.join(folder, "page.jsp")
        with open(page, "wb") as f:
            f.write(PAGE)
        with WineVelmora(build_dir, windows_path(page)) as app:
            window = app.wait_window("page.jsp - Velmora")
            # The pane draws the page itself under wine: the red line is there, in the right half.
            shot = os.path.join(scratch, "window.png")
            wait_for(lambda: subprocess.run(["import", "-window", "root", shot]).returncode == 0 and
                     red_pixels_right_of(shot, window, 0.5) > 200, "the red line in the pane", WINE_TIMEOUT)
            type_and_save(window)
            wait_for(lambda: read_now(page) == SAVED, "the saved page", WINE_TIMEOUT)
            xdotool("key", "--clearmodifiers", "alt+F4")
            assert app.wait_exit() == 0
        assert read(page) == SAVED
        assert os.listdir(folder) == ["page.jsp"], os.listdir(folder)

        linux = sys.argv[2] if len(sys.argv) > 2 else None
        if linux:
            other = os.path.join(folder, "linux.jsp")
            with open(other, "wb") as f:
                f.write(PAGE)
            with Velmora(linux, other) as editor:
                editor.wait_title("linux.jsp - Velmora")
                type_and_save(editor.window)
                wait_for(lambda: read_now(other) not in (None, PAGE), "the Linux editor's save")
            assert read(other) == read(page), "the Windows editor saved other bytes than the Linux editor"
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def test_the_profile_lands_in_the_registry_under_the_programs_key(build_dir):
    profile = registry(r"HKCU\Software\Trellan\Velmora")
    assert profile is not None, "no profile in the registry"
    assert "[HKEY_CURRENT_USER\\Software\\Trellan\\Velmora\\Font Setting]" in profile
    assert '"LogFont FaceName"="ＭＳ ゴシック"' in profile
    assert '"LogFont Height"=dword:0000000c' in profile
    assert '"LogFont CharSet"=dword:00000080' in profile
    assert "[HKEY_CURRENT_USER\\Software\\Trellan\\Velmora\\Recent File List]" in profile
    assert "\\\\サイト\\\\page.jsp\"" in profile, profile


def test_unregister_takes_the_shells_rows_and_the_profile_away(build_dir):
    classes = registry(r"HKCU\Software\Classes\Orvane.Document")
    assert classes is not None and '@="JspDocument"' in classes, classes
    assert '"NullFile"=""' in (registry(r"HKCU\Software\Classes\.jsp") or "")
    with WineVelmora(build_dir, "-Unregister") as app:
        box = app.wait_window("Velmora")
        xdotool("windowfocus", "--sync", box)
        xdotool("key", "Return")
        assert app.wait_exit() == 0
    assert registry(r"HKCU\Software\Classes\Orvane.Document") is None
    assert registry(r"HKCU\Software\Classes\.jsp") is None
    assert registry(r"HKCU\Software\Trellan\Velmora") is None
    assert registry(r"HKCU\Software\Trellan") is None


if __name__ == "__main__":
    run(wrap=with_the_wine_server_ended)
