"""The live preview and the program's own commands end to end, with the real program driven by
keys and menus: the preview file within a tick, the options dialog turning the pictures off,
ticks while a system dialog is open, a read-only preview directory, the help page and the
version dialog."""
import contextlib
import glob
import os
import subprocess
import time

from velmora_e2e import Velmora, read, run, scratch, visible_windows, wait_for, window_title

# Japanese text, an expression, a property tag, pictogram references and a scriptlet.
PAGE = ("<html><body><p>日本語のテスト</p>\r\n<p><%= user.getName() %></p>\r\n"
        "<p><jsp:getProperty name=\"user\" property=\"id\"/></p>\r\n"
        "<p>&#63647;&#63648;&#63888;</p><% int x = 1; %></body></html>\r\n").encode("cp932")


def preview_files(app):
    return set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))


def velmora_preview(build_dir, page_path, pictures=True):
    args = [os.path.join(build_dir, "velmora-preview")] + ([] if pictures else ["--no-pictograms"]) + [page_path]
    return subprocess.run(args, check=True, capture_output=True).stdout


@contextlib.contextmanager
def started_on_page(build_dir, page=PAGE, setup=None):
    """The program started on a page of its own: (app, page path, this instance's preview file)."""
    app = Velmora(build_dir)
    path = scratch(app.root, "page.jsp", page)
    app.args = [path]
    if setup:
        setup(app)
    before = preview_files(app)
    with app:
        app.wait_title("page.jsp - Velmora")
        # The first tick comes one interval after the window is made.
        mine = wait_for(lambda: preview_files(app) - before, "this instance's preview file", timeout=3.0)
        yield app, path, mine.pop()


def file_is(path, expected):
    return lambda: os.path.exists(path) and read(path) == expected


def test_preview_file_is_what_velmora_preview_gives_within_a_tick(build_dir):
    with started_on_page(build_dir) as (app, page, preview):
        expected = velmora_preview(build_dir, page)
        assert b"<img width=14 src=../img/1.gif>" in expected
        wait_for(file_is(preview, expected), "the preview file's bytes", timeout=3.0)


def test_turning_pictures_off_in_the_options_dialog_rewrites_the_preview_at_once(build_dir):
    with started_on_page(build_dir) as (app, page, preview):
        wait_for(file_is(preview, velmora_preview(build_dir, page)), "the preview with pictures", timeout=3.0)
        app.menu("v", "o")
        dialog = app.wait_dialog("Orvane - 動作設定")
        app.focus(dialog)
        time.sleep(0.3)
        # The focus starts on OK; Tab goes to ｷｬﾝｾﾙ, then to the check box.
        app.key("Tab", "Tab", "space", "Return")
        app.wait_dialog_gone(dialog)
        # Rewritten by the command itself, not at a later tick.
        wait_for(file_is(preview, velmora_preview(build_dir, page, pictures=False)),
                 "the preview without pictures", timeout=1.0)
        assert "Is\\ Use\\ I-mode\\ Gif\\ Character=0" in app.profile_text(), app.profile_text()


def test_ticks_go_on_while_the_font_chooser_is_open(build_dir):
    with started_on_page(build_dir) as (app, page, preview):
        wait_for(file_is(preview, velmora_preview(build_dir, page)), "the first preview")
        # Only the ticks refresh once 表示 → 入力が止まったら更新 is unchecked.
        app.menu("v", "u")
        wait_for(lambda: "Refresh\\ When\\ Typing\\ Pauses=0" in app.profile_text(), "the refresh on a pause off")
        app.key("ctrl+End")
        text = PAGE
        # A refresh that is not there yet when the chooser is seen on show comes behind it, however
        # long the chooser takes to open (it lists every font). One that came before proves
        # nothing: then the text grows and the chooser opens again. Each time the chooser opens
        # right after a tick, so that it has most of the interval to come before the next one.
        for _ in range(5):
            ticked, text = text + b"<p>tick</p>", text + b"<p>tick</p><p>more</p>"
            at_the_tick = velmora_preview(build_dir, scratch(app.root, "ticked.jsp", ticked))
            expected = velmora_preview(build_dir, scratch(app.root, "changed.jsp", text))
            app.focus()
            app.type("<p>tick</p>")
            wait_for(file_is(preview, at_the_tick), "the tick that shows the typing", interval=0.01)
            app.type("<p>more</p>")
            app.menu("o", "f")
            dialog = app.wait_dialog()
            behind = read(preview) != expected
            if behind:
                wait_for(file_is(preview, expected), "a refresh behind the font chooser")
                assert dialog in visible_windows(), "the font chooser closed by itself"
            app.focus(dialog)
            app.key("Escape")
            app.wait_dialog_gone(dialog)
            if behind:
                return
        raise AssertionError("each time, the refresh came before the font chooser was on show")


class ReadOnly:
    """Makes a directory read-only for everyone, root included (a read-only bind mount onto
    itself), or for the user (its mode). `possible` is false when neither can be done here."""

    def __init__(self, directory):
        self.directory = directory
        self.mounted = False
        self.possible = True
        if os.geteuid() != 0:
            os.chmod(directory, 0o555)
            return
        mount = subprocess.run(["mount", "--bind", directory, directory], capture_output=True)
        if mount.returncode != 0:
            self.possible = False
            return
        self.mounted = True
        remount = subprocess.run(["mount", "-o", "remount,bind,ro", directory], capture_output=True)
        if remount.returncode != 0:
            self.possible = False

    def undo(self):
        if self.mounted:
            subprocess.run(["umount", self.directory], check=True)
            self.mounted = False
        elif os.geteuid() != 0:
            os.chmod(self.directory, 0o755)


def message_boxes(app):
    return [w for w in visible_windows() if w != app.window and window_title(w) == "Velmora"]


def test_read_only_preview_directory_gives_one_message_and_recovers(build_dir):
    with started_on_page(build_dir) as (app, page, preview):
        wait_for(file_is(preview, velmora_preview(build_dir, page)), "the first preview", timeout=3.0)
        read_only = ReadOnly(app.preview_directory())
        try:
            if not read_only.possible:
                print("skipped: cannot make the preview directory read-only here")
                return
            app.key("ctrl+End")
            app.type("<p>added</p>")
            box = app.wait_dialog("Velmora", timeout=5.0)
            # Left open for several ticks: still one message, and the main window is still there.
            time.sleep(5)
            assert message_boxes(app) == [box], message_boxes(app)
            assert app.title() == "*page.jsp - Velmora"
            read_only.undo()
            app.focus(box)
            app.key("Return")
            app.wait_dialog_gone(box)
        finally:
            read_only.undo()
        changed = scratch(app.root, "changed.jsp", PAGE + b"<p>added</p>")
        wait_for(file_is(preview, velmora_preview(build_dir, changed)), "the preview restored", timeout=3.0)
        assert not message_boxes(app)
        # Editing goes on as before.
        app.focus()
        app.type("<p>again</p>")
        again = scratch(app.root, "again.jsp", PAGE + b"<p>added</p><p>again</p>")
        wait_for(file_is(preview, velmora_preview(build_dir, again)), "the next preview", timeout=3.0)


def test_help_opens_the_page_beside_the_program_in_the_browser_and_version_shows_its_dialog(build_dir):
    with started_on_page(build_dir, setup=Velmora.prefer_editor_for_html) as (app, _, _):
        app.menu("h", "h")
        wait_for(lambda: app.launches("browser"), "the browser to be asked", timeout=5.0)
        help_page = os.path.join(os.path.dirname(app.executable), "help.html")
        assert app.launches("browser") in ([help_page], ["file://" + help_page]), app.launches("browser")
        assert not app.launches("editor"), app.launches("editor")
        assert b'<meta charset="utf-8">' in read(help_page)

        app.menu("h", "a")
        dialog = app.wait_dialog("Velmoraのﾊﾞｰｼﾞｮﾝ情報")
        app.focus(dialog)
        app.key("Return")
        app.wait_dialog_gone(dialog)


if __name__ == "__main__":
    run()
