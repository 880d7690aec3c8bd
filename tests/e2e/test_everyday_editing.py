"""Everyday editing end to end, in one start of the real program on a JSP page: the markup is
drawn in colour; Ctrl+G, "17", Enter puts the text typed next at the start of line 17, and Ctrl+S
saves it there; Ctrl+P opens GTK's print dialog, whose Cancel prints nothing and whose Print
prints the page on a private PDF printer; a character typed after the save and taken back with
Ctrl+Z leaves nothing to save, so the program ends without a prompt."""
import os
import subprocess
import time

from print_queue import PdfPrinter, Unavailable
from velmora_e2e import Velmora, geometry, read, run, scratch, visible_windows, wait_for

LINES = [f"<p class=\"line\">行 {n} &amp; <%= row{n} %></p>" for n in range(1, 31)]
PAGE = ("<%@ page contentType=\"text/html; charset=Shift_JIS\" %>\r\n<%-- 一覧 --%>\r\n"
        + "\r\n".join(LINES[2:]) + "\r\n").encode("cp932")


def saturated_share(png, geometry):
    """The share of the pixels in `geometry` (WxH+X+Y) that carry colour rather than grey."""
    out = subprocess.run(["convert", png, "-crop", geometry, "+repage", "-colorspace", "HSL", "-channel", "G",
                          "-separate", "-threshold", "25%", "-format", "%[fx:mean]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return float(out)


def editor_geometry(app):
    """The editor pane's part of the screen: the left column of the window, below the bars."""
    x, y, _, _ = geometry(app.window)
    return f"560x400+{x + 4}+{y + 90}"


def print_dialog(app):
    return app.wait_dialog()


def press_until_gone(app, dialog, key, tries=20):
    """Presses `key` on `dialog` until it closes (a print button stays insensitive until the
    dialog has found its printers)."""
    for _ in range(tries):
        app.focus(dialog)
        app.key(key)
        try:
            app.wait_dialog_gone(dialog, timeout=1.5)
            return
        except AssertionError:
            continue
    raise AssertionError(f"the dialog did not close on {key}")


def test_everyday_editing(build_dir):
    try:
        printer = PdfPrinter().__enter__()
    except Unavailable as reason:
        print(f"printing not checked: {reason}")
        printer = None
    try:
        app = Velmora(build_dir)
        page = scratch(app.root, "lines.jsp", PAGE)
        app.args = [page]
        if printer:
            app.env["CUPS_SERVER"] = printer.server
        with app:
            app.wait_title("lines.jsp - Velmora")

            # Colour in the editor: the JSP blocks' pale grounds, the tags' and values' colours.
            shot = os.path.join(app.root, "colours.png")
            wait_for(lambda: app.screenshot(shot) or saturated_share(shot, editor_geometry(app)) > 0.02,
                     "coloured markup in the editor")

            app.key("ctrl+g")
            dialog = app.wait_dialog("行へ移動")
            app.focus(dialog)
            app.type("17")
            app.key("Return")
            app.wait_dialog_gone(dialog)
            app.type("XYZ")
            app.key("ctrl+s")
            expected = PAGE.split(b"\r\n")
            expected[16] = b"XYZ" + expected[16]
            wait_for(lambda: read(page) == b"\r\n".join(expected), "line 17 saved with the typed text")

            if printer:
                app.key("ctrl+p")
                dialog = print_dialog(app)
                press_until_gone(app, dialog, "Escape")
                time.sleep(1)
                assert printer.pdfs() == [] and printer.all_jobs() == "", printer.all_jobs()
                app.focus()
                app.key("ctrl+p")
                dialog = print_dialog(app)
                press_until_gone(app, dialog, "alt+p")
                text = printer.text(printer.wait_pdf())
                assert "XYZ<p class=\"line\">行 17 &amp; <%= row17 %></p>" in text, text
                assert "lines.jsp" in text, text

            app.focus()
            app.type("q")
            app.key("ctrl+z")
            app.menu("f", "x")
            try:
                status = app.wait_exit()
            except AssertionError:
                raise AssertionError("a save prompt kept the program open") from None
            assert status == 0, f"exit status {status}: {app.output()}"
            assert read(page) == b"\r\n".join(expected)
            assert app.window not in visible_windows()
    finally:
        if printer:
            printer.__exit__(None, None, None)


if __name__ == "__main__":
    run()
