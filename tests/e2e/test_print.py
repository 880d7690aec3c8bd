"""Printing from the command line end to end, on a private print system with a PDF printer:
"-p" prints the page on the default printer without a window; "-pt" with a printer that does
not exist shows 61702 and prints nothing; a page that cannot be opened prints nothing."""
import os
import time

from print_queue import PdfPrinter, Unavailable
from velmora_e2e import Velmora, run, scratch, visible_windows, window_title

PAGE = ("<%@ page contentType=\"text/html; charset=Shift_JIS\" %>\r\n"
        "<html><body>\r\n"
        "<p>ｉモード向けのページ。半角ｶﾀｶﾅ。</p>\r\n"
        "</body></html>\r\n")


def velmora_windows():
    """Visible windows of the program, with their titles."""
    found = []
    for w in visible_windows():
        title = window_title(w)
        if "Velmora" in title or title == "velmora":
            found.append((w, title))
    return found


def print_run(build_dir, printer, args, page_bytes=PAGE.encode("cp932")):
    """Starts the editor with `args`, PAGE standing for the page's path (a page that does not
    exist when `page_bytes` is None); returns the app and the page's path."""
    app = Velmora(build_dir)
    page = os.path.join(app.root, "print me.jsp")
    if page_bytes is not None:
        scratch(app.root, "print me.jsp", page_bytes)
    app.args = [page if a == "PAGE" else a for a in args]
    app.env["CUPS_SERVER"] = printer.server
    app.start(wait_window=False)
    return app, page


def test_print_switch_prints_without_a_window(build_dir, printer):
    app, page = print_run(build_dir, printer, ["-p", "PAGE"])
    try:
        seen = []
        while app.process.poll() is None:
            seen += velmora_windows()
            time.sleep(0.05)
        assert app.process.returncode == 0, app.output()
        assert not seen, f"windows appeared: {sorted(set(seen))}"
        text = printer.text(printer.wait_pdf())
        for line in ("<%@ page contentType=\"text/html; charset=Shift_JIS\" %>", "<html><body>",
                     "<p>ｉモード向けのページ。半角ｶﾀｶﾅ。</p>", "print me.jsp", "1 / 1"):
            assert line in text, f"{line!r} not in the PDF:\n{text}"
    finally:
        app.__exit__(None, None, None)


def test_printer_that_cannot_be_opened_prints_nothing(build_dir, printer):
    app, _ = print_run(build_dir, printer, ["/pt", "PAGE", "NoSuchPrinter", "driver", "port"])
    try:
        app.answer_message()  # 61702
        assert app.wait_exit() == 0
        time.sleep(1)
        assert printer.pdfs() == [] and printer.all_jobs() == "", printer.all_jobs()
    finally:
        app.__exit__(None, None, None)


def test_page_that_cannot_be_opened_prints_nothing(build_dir, printer):
    app, _ = print_run(build_dir, printer, ["-p", "PAGE"], page_bytes=None)
    try:
        app.answer_message()  # "... が見つかりませんでした。"
        app.wait_exit()
        time.sleep(1)
        assert printer.pdfs() == [] and printer.all_jobs() == "", printer.all_jobs()
    finally:
        app.__exit__(None, None, None)


def with_printer(test):
    def wrapped(build_dir):
        try:
            with PdfPrinter() as printer:
                test(build_dir, printer)
        except Unavailable as reason:
            print(f"skip {test.__name__}: {reason}")
    wrapped.__name__ = test.__name__
    return wrapped


if __name__ == "__main__":
    run(wrap=with_printer)
