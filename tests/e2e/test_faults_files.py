"""Other programs at work on the editor's files while it runs, end to end: the page file changed,
deleted or its folder removed before a save; the profile made garbage or unreadable; the preview
directory removed. Each time: what the user sees, and that no one's bytes are lost without a
question."""
import contextlib
import glob
import os
import random
import re
import shutil
import subprocess
import time

from velmora_e2e import Velmora, read, run, scratch, visible_windows, wait_for, window_title

PAGE = "<p>日本語 &#63647;</p>\r\n".encode("cp932")


def message_boxes(app):
    return [w for w in visible_windows() if w != app.window and window_title(w) == "Velmora"]


@contextlib.contextmanager
def editor(build_dir):
    """A Velmora not started yet, cleaned up at the end."""
    app = Velmora(build_dir)
    try:
        yield app
    finally:
        app.__exit__(None, None, None)


def started_on(app, folder, name="page.jsp", data=PAGE):
    page = scratch(folder, name, data)
    app.args = [page]
    app.start()
    app.wait_title(f"{name} - Velmora")
    return page


def accept_the_proposed_name(app):
    """Answers the save dialog with Return: the name it proposes, in the folder it shows."""
    dialog = app.wait_dialog("名前を付けて保存")
    app.focus(dialog)
    time.sleep(0.5)
    app.key("Return")
    app.wait_dialog_gone(dialog)


def quit_editor(app):
    app.menu("f", "x")
    assert app.wait_exit() == 0


def test_a_page_changed_by_another_program_is_overwritten_only_after_a_question(build_dir):
    with editor(build_dir) as app:
        page = started_on(app, app.root, data=b"mine")
        app.type("typed ")
        scratch(app.root, "page.jsp", b"theirs")
        # "... は、ほかのﾌﾟﾛｸﾞﾗﾑで変更されています。" with No as the default: Return keeps theirs.
        app.key("ctrl+s")
        app.answer_message("Return")
        assert read(page) == b"theirs"
        # Asked again at the next save; Yes (Tab, Return) writes the page over it.
        app.key("ctrl+s")
        box = app.wait_dialog("Velmora")
        app.focus(box)
        time.sleep(0.2)
        app.key("Tab", "Return")
        app.wait_dialog_gone(box)
        wait_for(lambda: read(page) == b"typed mine", "the page saved over theirs")
        # Its own save is no change by another program: the next one asks nothing.
        app.focus()
        app.type("more ")
        app.key("ctrl+s")
        wait_for(lambda: read(page) == b"typed more mine", "a plain save")
        assert not message_boxes(app)
        quit_editor(app)


def test_a_deleted_page_or_removed_folder_sends_save_to_the_save_dialog(build_dir):
    with editor(build_dir) as app:
        # Deleted: the dialog proposes the page's own name in its folder; Return makes it again.
        page = started_on(app, app.root)
        app.type("a ")
        os.remove(page)
        app.key("ctrl+s")
        accept_the_proposed_name(app)
        wait_for(lambda: os.path.exists(page) and read(page) == b"a " + PAGE, "the page made again")
        quit_editor(app)

        # Its folder removed: the dialog opens on the nearest folder that is left, with the name.
        folder = os.path.join(app.root, "site")
        os.makedirs(folder)
        started_on(app, folder, "site.jsp")
        app.type("b ")
        shutil.rmtree(folder)
        app.key("ctrl+s")
        accept_the_proposed_name(app)
        moved = os.path.join(app.root, "site.jsp")
        wait_for(lambda: os.path.exists(moved) and read(moved) == b"b " + PAGE, "the page saved in the folder above")
        app.wait_title("site.jsp - Velmora")
        assert not os.path.exists(folder)
        quit_editor(app)


def profile_path(app):
    return os.path.join(app.config, "Trellan", "Velmora.conf")


SOUND_PROFILE = (b"[Other]\nKeep=me\n[Setting]\nIs\\ Use\\ I-mode\\ Gif\\ Character=0\n")


def velmora_preview(build_dir, data, pictures):
    return subprocess.run([os.path.join(build_dir, "velmora-preview"), *([] if pictures else ["--no-pictograms"]), "-"],
                          input=data, check=True, capture_output=True).stdout


def this_instances_preview(app, before):
    return wait_for(lambda: set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html"))) - before,
                    "this instance's preview file").pop()


def started_with_the_sound_profile(app, build_dir):
    """Starts the editor on PAGE with SOUND_PROFILE (pictures off) as its profile; returns this
    instance's preview file once it shows the page without pictures."""
    os.makedirs(os.path.dirname(profile_path(app)))
    scratch(os.path.dirname(profile_path(app)), "Velmora.conf", SOUND_PROFILE)
    before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))
    started_on(app, app.root)
    preview = this_instances_preview(app, before)
    wait_for(lambda: read(preview) == velmora_preview(build_dir, PAGE, pictures=False), "the preview without pictures")
    return preview


def test_a_profile_made_garbage_while_running_reads_as_defaults_and_exit_repairs_it(build_dir):
    random.seed(7)
    garbage = bytes(random.randrange(256) for _ in range(2000))
    with editor(build_dir) as app:
        preview = started_with_the_sound_profile(app, build_dir)

        # Nothing but garbage: the option reads as its default, pictures on.
        scratch(os.path.dirname(profile_path(app)), "Velmora.conf", garbage)
        app.type("a")
        wait_for(lambda: read(preview) == velmora_preview(build_dir, b"a" + PAGE, pictures=True), "the preview with pictures")

        # Garbage around sound entries: they are read, and the exit's write keeps them.
        scratch(os.path.dirname(profile_path(app)), "Velmora.conf", garbage + b"\n" + SOUND_PROFILE + garbage)
        app.type("b")
        wait_for(lambda: read(preview) == velmora_preview(build_dir, b"ab" + PAGE, pictures=False), "the option read again")
        app.key("ctrl+s")
        assert not message_boxes(app)
        quit_editor(app)
        text = read(profile_path(app)).decode("utf-8")
        assert all(re.fullmatch(r"\[[^\]]*\]|[^=\[]+=.*|", line) for line in text.split("\n")), text
        for line in ("Keep=me", "Is\\ Use\\ I-mode\\ Gif\\ Character=0", "LogFont\\ FaceName=", "File1="):
            assert line in text, (line, text)


def test_a_profile_that_cannot_be_read_gives_defaults_and_is_left_alone(build_dir):
    ways = [("a folder in its place", lambda path: (os.remove(path), os.mkdir(path)))]
    if os.geteuid() != 0:  # root reads any file whatever its mode
        ways.append(("mode 000", lambda path: os.chmod(path, 0)))
    for name, make_unreadable in ways:
        with editor(build_dir) as app:
            preview = started_with_the_sound_profile(app, build_dir)
            make_unreadable(profile_path(app))
            app.type("a")
            wait_for(lambda: read(preview) == velmora_preview(build_dir, b"a" + PAGE, pictures=True),
                     f"the default option with {name}")
            app.key("ctrl+s")
            assert not message_boxes(app)
            quit_editor(app)
            if os.path.isdir(profile_path(app)):
                assert os.listdir(profile_path(app)) == [], name
            else:
                os.chmod(profile_path(app), 0o600)
                assert read(profile_path(app)) == SOUND_PROFILE, name


def test_a_preview_directory_removed_while_running_is_made_again(build_dir):
    with editor(build_dir) as app:
        before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))
        page = started_on(app, app.root)
        preview = this_instances_preview(app, before)
        wait_for(lambda: read(preview) == velmora_preview(build_dir, PAGE, pictures=True), "the first preview")
        shutil.rmtree(app.preview_directory())
        app.type("a")
        wait_for(lambda: os.path.exists(preview) and read(preview) == velmora_preview(build_dir, b"a" + PAGE, True),
                 "the preview in a new tmp/")
        # Three more ticks with a change each: no message at any of them, and saving goes on.
        for more in (b"b", b"c", b"d"):
            app.type(more.decode())
        time.sleep(2.5)
        assert not message_boxes(app)
        app.key("ctrl+s")
        wait_for(lambda: read(page) == b"abcd" + PAGE, "the save")
        quit_editor(app)
        assert not os.path.exists(preview)
        assert os.path.isdir(app.preview_directory())


if __name__ == "__main__":
    run()
