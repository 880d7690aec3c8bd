"""The start of the program as a window manager shows it, under two of them (openbox and xfwm4),
nothing focused or moved by the test: the editor's column is 600 pixels wide at the first start,
and GTK has nothing critical to say; after a kill, the recovery offer is the active window, on
top, and answers the keyboard; and a palette opened in a later session takes the typing in its
search field, none of it reaching the page."""
import os
import signal
import subprocess
import time

from velmora_e2e import (Velmora, active_window, geometry, read, run, scratch, top_level_windows, top_of_the_stack,
                         wait_for, window_title)

RECOVERY_TITLE = "保存されていない変更"
GREEN = b"\x00\xff\x00"


def first_green_column(window):
    """How far from the window's left edge the preview's green ground starts, along the middle row;
    None while none is drawn."""
    x, y, width, height = geometry(window)
    row = subprocess.run(["import", "-window", "root", "-crop", f"{width}x1+{x}+{y + height // 2}", "-depth", "8",
                          "rgb:-"], check=True, capture_output=True).stdout
    return next((i // 3 for i in range(0, len(row) - 2, 3) if row[i:i + 3] == GREEN), None)


def test_the_editor_column_is_600_pixels_wide_at_the_first_start(build_dir):
    app = Velmora(build_dir)
    page = scratch(app.root, "green.jsp", b"<html><body bgcolor=\"#00ff00\"><p>green</p></body></html>\r\n")
    app.args = [page]
    app.start(wait_window=False)
    try:
        app.window = app.find_main_window()
        app.wait_title("green.jsp - Velmora")
        column = wait_for(lambda: first_green_column(app.window), "the preview's green ground")
        # The editor's 600 pixels, then the split bar (a few pixels) before the preview.
        assert 600 <= column <= 610, f"the preview starts {column} pixels from the window's left edge"
        # Nothing was laid out in a window too small for it on the way (GTK says so on stderr).
        app.menu("f", "x")
        assert app.wait_exit() == 0
        assert "Gtk-CRITICAL" not in app.output(), app.output()
    finally:
        app.__exit__(None, None, None)


def test_after_a_kill_the_recovery_offer_is_in_front_with_the_keyboard(build_dir):
    app = Velmora(build_dir)
    page = scratch(app.root, "page.jsp", b"<p>page</p>")
    app.args = [page]
    state = os.path.join(app.env["XDG_STATE_HOME"], "velmora")
    try:
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("MARKER")

        def kept():
            names = os.listdir(state) if os.path.isdir(state) else []
            return any(b"MARKER" in read(os.path.join(state, n)) for n in names if n.endswith(".recovery"))
        wait_for(kept, "the recovery file", timeout=5.0)
        app.process.send_signal(signal.SIGKILL)
        app.process.wait()

        app.args = []
        app.start(wait_window=False)
        dialog = app.wait_dialog(RECOVERY_TITLE)
        wait_for(lambda: active_window() == dialog and top_of_the_stack() == dialog, "the recovery offer active and on top",
                 timeout=10.0)
        # Return restores the text, into the page it came from.
        app.key("Return")
        app.wait_dialog_gone(dialog)
        app.window = app.find_main_window()
        wait_for(lambda: app.title().endswith("page.jsp - Velmora"), "the restored page")
    finally:
        app.__exit__(None, None, None)


def test_a_palette_opened_in_a_later_session_takes_the_typing(build_dir):
    app = Velmora(build_dir)
    original = b"<p>page</p>\r\n"
    page = scratch(app.root, "page.jsp", original)
    app.args = [page]
    try:
        # The first session leaves the palette's place in the profile.
        app.start()
        app.menu("v", "p")
        palette = wait_palette(app)
        app.focus(palette)
        app.key("Escape")
        app.wait_dialog_gone(palette)
        app.menu("f", "x")
        assert app.wait_exit() == 0
        assert "[Pictogram Palette]" in app.profile_text().replace("\\ ", " ")

        # The next one: the palette opened with the keyboard takes what is typed next.
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.key("alt+v")
        time.sleep(0.3)
        app.key("p")
        palette = wait_palette(app)
        wait_for(lambda: active_window() == palette, "the palette to be the active window", timeout=10.0)
        # The snowman's number (ASCII: typing Japanese through xdotool is slow and, on a busy
        # machine, loses keys).
        app.type("4")
        app.key("Escape")
        app.wait_dialog_gone(palette)
        app.focus()
        app.key("ctrl+s")
        time.sleep(0.5)
        assert read(page) == original, read(page)

        # The search field kept the number: Return inserts that picture's reference at the caret.
        app.key("alt+v")
        time.sleep(0.3)
        app.key("p")
        wait_for(lambda: active_window() == palette, "the palette again", timeout=10.0)
        app.key("Return")
        app.focus()
        app.key("ctrl+s")
        wait_for(lambda: read(page) == b"&#63650;" + original, "the snowman's reference saved")
    finally:
        app.__exit__(None, None, None)


def wait_palette(app):
    """The palette's window (the menu it was chosen from can still be on the screen a moment)."""
    return wait_for(lambda: next((w for w in top_level_windows() if window_title(w) == "絵文字ﾊﾟﾚｯﾄ"), None),
                    "the palette")


if __name__ == "__main__":
    run(window_managers=("openbox", "xfwm4"))
