"""The preview pane end to end, with the real program under a Japanese locale: what the pane
draws (underscores in the Japanese gothic faces)."""
import os
import subprocess

from velmora_e2e import Velmora, run, scratch, wait_for, xdotool

# The pane's part of the window at its first size: right of the editor's 600-pixel column and
# its sash, below the tool bar, above the status bar.
PANE_LEFT, PANE_TOP, PANE_RIGHT, PANE_BOTTOM = 610, 75, 1170, 710


def japanese_locale(root):
    """The environment for LANG=ja_JP.UTF-8: a locale of the test's own when the system has none."""
    env = {"LANG": "ja_JP.UTF-8", "LC_ALL": "", "LANGUAGE": ""}
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if not any(name.lower().replace("-", "") == "ja_jp.utf8" for name in names):
        locales = os.path.join(root, "locales")
        os.makedirs(locales)
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(locales, "ja_JP.UTF-8")],
                       check=True, capture_output=True)
        env["LOCPATH"] = locales
    return env


def japanese_app(build_dir, page_bytes, name="page.jsp"):
    """The program, not yet started, on a page of its own under the Japanese locale."""
    app = Velmora(build_dir)
    app.env.update(japanese_locale(app.root))
    app.page = scratch(app.root, name, page_bytes)
    app.args = [app.page]
    return app


def window_origin(app):
    values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", app.window).splitlines())
    return int(values["X"]), int(values["Y"])


def pane_pixels(app, top=PANE_TOP, bottom=PANE_BOTTOM):
    """The pane's pixels as the X server shows them now (raw RGB)."""
    x, y = window_origin(app)
    crop = f"{PANE_RIGHT - PANE_LEFT}x{bottom - top}+{x + PANE_LEFT}+{y + top}"
    return subprocess.run(["import", "-window", "root", "-crop", crop, "rgb:-"], check=True,
                          capture_output=True).stdout


def settled_pane(app, drawn, top=PANE_TOP, bottom=PANE_BOTTOM, timeout=10.0):
    """The pane's pixels once `drawn(pixels)` holds for two pictures in a row that are the same."""
    last = [None]

    def settled():
        pixels = pane_pixels(app, top, bottom)
        same = pixels == last[0]
        last[0] = pixels
        return pixels if same and drawn(pixels) else None
    return wait_for(settled, "the pane to be drawn", timeout, interval=0.1)


def has_dark_pixels(pixels):
    return any(pixels[i] < 100 for i in range(0, len(pixels), 3))


def test_underscores_are_drawn_in_the_pane_under_a_japanese_locale(build_dir):
    # The same line, once with eight underscores and once with eight spaces: in IPAPGothic (the
    # face fontconfig gives Japanese pages) the two once looked exactly alike.
    line = "<html><body><p>日本語のメニュー special{}menu</p></body></html>\r\n"
    pictures = []
    for gap in ("________", "&nbsp;" * 8):
        with japanese_app(build_dir, line.format(gap).encode("cp932")) as app:
            app.wait_title("page.jsp - Velmora")
            pictures.append(settled_pane(app, has_dark_pixels, bottom=PANE_TOP + 60))
    assert pictures[0] != pictures[1], "the underscores are not drawn"


if __name__ == "__main__":
    run()
