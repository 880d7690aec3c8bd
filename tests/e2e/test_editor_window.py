"""The editor window end to end: a new page typed and saved through the dialog, pages with
unusual bytes opened and saved unchanged, the size limit, a page that cannot be opened at
start-up, and what an orderly exit leaves behind. On an X server with no window manager, where
nothing but the program itself gives its windows the keyboard (every other script has one)."""
import glob
import os
import re
import tempfile

from velmora_e2e import Velmora, read, run, scratch, wait_for

FONT_ENTRIES = ["Height", "Width", "Escapement", "Orientation", "Weight", "Italic", "UnderLine", "StrikeOut",
                "CharSet", "OutPrecision", "ClipPrecision", "Quality", "PitchAndFamily", "FaceName"]


def preview_files(app):
    return set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))


def web_process_started(app):
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                head, rest = f.read().rsplit(")", 1)
        except (OSError, ValueError):
            continue
        if int(rest.split()[1]) == app.process.pid and head.endswith("WebKitWebProces"):
            return True
    return False


def test_new_page_typed_saved_and_exit(build_dir):
    app = Velmora(build_dir)
    before = preview_files(app)
    with app:
        app.wait_title("無題 - Velmora")
        # The new page is shown at once: this instance's preview file is there, and the pane's
        # web process started, before anything is typed.
        mine = wait_for(lambda: preview_files(app) - before, "the preview file")
        wait_for(lambda: web_process_started(app), "the preview's web process")
        app.type("日本語のページ")
        app.key("Return")
        app.type("<p>abc</p>")
        path = os.path.join(app.root, "new.jsp")
        app.menu("f", "a")
        app.choose_file("名前を付けて保存", path)
        app.wait_title("new.jsp - Velmora")
        assert read(path) == "日本語のページ\r\n<p>abc</p>".encode("cp932"), read(path)
        app.menu("f", "x")
        app.wait_exit()
        profile = app.profile_text()
        missing = [e for e in FONT_ENTRIES if not re.search(r"^LogFont\\ " + e + "=", profile, re.M)]
        assert not missing, f"font entries missing from the profile: {missing}\n{profile}"
        assert not (mine & preview_files(app)), "the preview file is left behind"
        assert os.path.isdir(app.preview_directory()), "tmp/ is gone"


def test_unusual_bytes_come_back_unchanged(build_dir):
    page = (b"bare lf\nbare cr\rcrlf\r\n\x85\x40 bad pair, \x81\x7f bad trail, nul \x00\x00 end,"
            b" pictograms \xf8\x9f\xf8\xa0\xf9\x40, kana \xb1\xb2, duplicates \x87\x54\xfa\x4a, lead at end \x81")
    with Velmora(build_dir) as app:
        source = scratch(app.root, "odd.jsp", page)
        app.key("ctrl+o")
        app.choose_file("開く", source)
        app.wait_title("odd.jsp - Velmora")
        copy = os.path.join(app.root, "copy.jsp")
        app.menu("f", "a")
        app.choose_file("名前を付けて保存", copy)
        app.wait_title("copy.jsp - Velmora")
        assert read(copy) == page, read(copy)


def test_size_limit_on_open(build_dir):
    with Velmora(build_dir) as app:
        too_large = scratch(app.root, "large.jsp", b"a" * 1048576)
        largest = scratch(app.root, "largest.jsp", b"b" * 1048575)
        app.key("ctrl+o")
        app.choose_file("開く", largest)
        app.wait_title("largest.jsp - Velmora")
        app.key("ctrl+o")
        app.choose_file("開く", too_large)
        app.answer_message()
        app.wait_title("無題 - Velmora")
        app.screenshot(os.path.join(app.root, "after.png"))


def test_page_named_on_the_command_line_is_shown(build_dir):
    root = tempfile.mkdtemp(prefix="velmora-e2e-page-")
    page = scratch(root, "start.jsp", "<p>起動</p>".encode("cp932"))
    try:
        with Velmora(build_dir, page) as app:
            app.wait_title("start.jsp - Velmora")
            app.menu("f", "x")
            assert app.wait_exit() == 0
    finally:
        os.remove(page)
        os.rmdir(root)


def test_page_that_cannot_be_opened_at_start_up_ends_the_program(build_dir):
    missing = os.path.join(tempfile.gettempdir(), "velmora-no-such-page.jsp")
    app = Velmora(build_dir, missing)
    try:
        app.start(wait_window=False)
        app.window = None
        app.answer_message()
        assert app.wait_exit() != 0
    finally:
        app.__exit__(None, None, None)


if __name__ == "__main__":
    run(window_managers=(None,))
