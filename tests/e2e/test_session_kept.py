"""What the session keeps, end to end with the real program: a page's unsaved text survives kill -9,
SIGTERM, SIGHUP and Ctrl+C (SIGINT) in the recovery file under the state directory and is offered at the next start;
a killed instance's preview file is removed by the next start; once the page is saved no copy of
the text is left on disk; and select all, cut, paste and save give back a page's bytes exactly,
NUL, bare LF, bare CR and bytes with no character included."""
import glob
import os
import signal
import time

from velmora_e2e import Velmora, preload_list, read, run, scratch, wait_for

# NUL, bare LF, bare CR, CR LF, an undefined pair, a lead byte before CR, a pictogram, a duplicate
# code, a character and a lead byte at the very end.
AWKWARD = b"<p>\x00a\nb\rc\r\n\x85\x40|\x81\r|\xf8\x9f|\xfa\x4a|\x82\xa0|\x81"
RECOVERY_TITLE = "保存されていない変更"


def state_directory(app):
    return os.path.join(app.env["XDG_STATE_HOME"], "velmora")


def recovery_files(app):
    return glob.glob(os.path.join(state_directory(app), "*.recovery"))


def recovery_holding(app, marker):
    for path in recovery_files(app):
        if marker in read(path):
            return path
    return None


def files_holding(folders, marker):
    found = []
    for folder in folders:
        for directory, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(directory, name)
                if os.path.isfile(path) and not os.path.islink(path) and marker in read(path):
                    found.append(path)
    return found


def previews(app):
    return set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))


def preview_holding(app, marker):
    """The preview file that shows `marker`: the keys typed are in the editor (a busy machine can
    still hold them when xdotool returns), since the pause after them refreshed the preview."""
    for path in previews(app):
        try:
            if marker in read(path):
                return path
        except OSError:
            continue
    return None


def cpu_still(pid):
    """Whether the process spent no CPU time for half a second."""
    def spent():
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    before = spent()
    time.sleep(0.5)
    return spent() == before


def answer_recovery(app, key):
    """Answers the recovery dialog: Return restores, alt+d discards."""
    dialog = app.wait_dialog(RECOVERY_TITLE)
    app.focus(dialog)
    time.sleep(0.3)
    app.key(key)
    app.wait_dialog_gone(dialog)
    app.focus()


def saved(page, before):
    """Waits until the page file was replaced by a save (a new file each time); its bytes."""
    wait_for(lambda: os.stat(page).st_ino != before, "the save")
    return read(page)


def save(app, page):
    before = os.stat(page).st_ino
    app.key("ctrl+s")
    return saved(page, before)


def test_a_killed_instances_unsaved_text_is_offered_restored_and_gone_once_saved(build_dir):
    app = Velmora(build_dir)
    try:
        page = scratch(app.root, "page.jsp", AWKWARD)
        app.args = [page]
        before = previews(app)
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("MARKER-1")
        typed = time.monotonic()
        kept = wait_for(lambda: recovery_holding(app, b"MARKER-1"), "the recovery file", timeout=5.0)
        print(f"  recovery file written {time.monotonic() - typed:.1f}s after the typing")
        assert os.stat(kept).st_mode & 0o777 == 0o600
        assert read(kept).endswith(b"MARKER-1" + AWKWARD)
        assert page.encode() in read(kept)
        preview = wait_for(lambda: previews(app) - before, "the preview file").pop()
        assert os.stat(preview).st_mode & 0o777 == 0o600

        app.process.send_signal(signal.SIGKILL)
        app.process.wait()
        assert os.path.exists(kept) and os.path.exists(preview), "what a kill leaves"

        # The next start removes the killed instance's preview file and offers its text.
        app.args = []
        app.start()
        answer_recovery(app, "Return")
        assert not os.path.exists(preview)
        app.wait_title("*page.jsp - Velmora")
        assert read(page) == AWKWARD, "restoring writes nothing yet"
        assert save(app, page) == b"MARKER-1" + AWKWARD
        wait_for(lambda: not recovery_files(app), "the recovery file to go with the save")

        # Select all, cut, save: the page is empty; paste, save: every byte is back.
        app.key("ctrl+a", "ctrl+x")
        assert save(app, page) == b""
        app.key("ctrl+v")
        assert save(app, page) == b"MARKER-1" + AWKWARD
        app.key("ctrl+End", "ctrl+v")
        assert save(app, page) == (b"MARKER-1" + AWKWARD) * 2

        app.menu("f", "x")
        assert app.wait_exit() == 0
        assert os.listdir(state_directory(app)) == [], "a normal end leaves no slot behind"
        left = files_holding([app.root, app.preview_directory()], b"MARKER-1")
        assert left == [page], left
    finally:
        app.__exit__(None, None, None)


def test_sigterm_and_sighup_keep_the_unsaved_text_and_end_without_a_dialog(build_dir):
    app = Velmora(build_dir)
    try:
        page = scratch(app.root, "page.jsp", b"<p>old</p>\r\n")
        app.args = [page]
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("TERM-2")
        # The save prompt is on show when the signal comes.
        app.key("ctrl+n")
        app.wait_dialog("Velmora")
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
        assert recovery_holding(app, b"TERM-2"), "written at the signal"
        assert read(page) == b"<p>old</p>\r\n"
        assert f"File1={page}" in app.profile_text(), "the normal end's work was done"

        app.start()
        answer_recovery(app, "Return")
        app.wait_title("*page.jsp - Velmora")
        app.type("HUP-3")
        wait_for(lambda: preview_holding(app, b"HUP-3"), "the typed text in the editor")
        app.process.send_signal(signal.SIGHUP)
        assert app.wait_exit() == 0
        assert len(recovery_files(app)) == 1, "the restored text went into the new instance's file"
        assert read(recovery_files(app)[0]).endswith(b"HUP-3TERM-2<p>old</p>\r\n")

        app.start()
        answer_recovery(app, "alt+d")
        assert not recovery_files(app), "discarded"
        assert read(page) == b"<p>old</p>\r\n"
        app.menu("f", "x")
        assert app.wait_exit() == 0

        # An editor with nothing to do (its caret still, no input) still ends at the signal.
        settings = os.path.join(app.config, "gtk-3.0")
        os.makedirs(settings)
        with open(os.path.join(settings, "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-cursor-blink=false\n")
        app.start()
        app.wait_title("page.jsp - Velmora")
        wait_for(lambda: cpu_still(app.process.pid), "the editor to go idle")
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
    finally:
        app.__exit__(None, None, None)


def test_ctrl_c_keeps_the_unsaved_text_and_a_second_one_ends_at_once(build_dir):
    """Found: Ctrl+C in the terminal ended the editor without writing the recovery file, losing
    the last two seconds of typing. Now the first SIGINT ends it as SIGTERM does; a second one
    within a second ends it at once, even while it hangs in a save."""
    app = Velmora(build_dir)
    try:
        page = scratch(app.root, "page.jsp", b"<p>old</p>\r\n")
        app.args = [page]
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("INT-4")
        wait_for(lambda: preview_holding(app, b"INT-4"), "the typed text in the editor")
        app.process.send_signal(signal.SIGINT)
        assert app.wait_exit() == 0
        assert recovery_holding(app, b"INT-4"), "written at the signal"
        assert f"File1={page}" in app.profile_text(), "the normal end's work was done"

        app.start()
        answer_recovery(app, "alt+d")
        app.wait_title("page.jsp - Velmora")
        # A save that hangs (a network disk): the program does not reach its main loop.
        log = os.path.join(app.root, "save.log")
        app.env.update(LD_PRELOAD=preload_list(build_dir), VELMORA_SLOW_SAVE_NAME="page.jsp",
                       VELMORA_SLOW_SAVE_LOG=log, VELMORA_SLOW_SAVE_MS="60000")
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("x")
        app.key("ctrl+s")
        wait_for(lambda: os.path.exists(log) and b"write" in read(log), "the save to hang")
        app.process.send_signal(signal.SIGINT)
        time.sleep(0.1)
        app.process.send_signal(signal.SIGINT)
        assert app.wait_exit(timeout=10) == -signal.SIGINT
        assert read(page) == b"<p>old</p>\r\n"
    finally:
        app.__exit__(None, None, None)


def test_a_second_ctrl_c_while_the_first_keeps_the_page_ends_once_it_is_kept(build_dir):
    """Found: Ctrl+C pressed twice in quick succession ended the editor in the middle of writing
    the recovery file for the first one: the text typed since the last tick stayed only in a
    hidden file, which the next start removed. Now the second ends it as soon as the file is
    written."""
    app = Velmora(build_dir)
    try:
        page = scratch(app.root, "page.jsp", b"<p>old</p>\r\n")
        app.args = [page]
        log = os.path.join(app.root, "save.log")
        app.env.update(LD_PRELOAD=preload_list(build_dir), VELMORA_SLOW_SAVE_NAME="page.jsp",
                       VELMORA_SLOW_SAVE_LOG=log, VELMORA_SLOW_RECOVERY_MS="300")

        def flushes():
            return read(log).decode().split("\n").count("recovery-fsync") if os.path.exists(log) else 0

        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("TICK-6")
        wait_for(lambda: recovery_holding(app, b"TICK-6"), "the tick's recovery file")
        # Typed after the tick: only the first Ctrl+C's write keeps it.
        app.type("AFTER-7")
        wait_for(lambda: preview_holding(app, b"TICK-6AFTER-7"), "the typed text in the editor")
        before = flushes()
        app.process.send_signal(signal.SIGINT)
        wait_for(lambda: flushes() > before, "the recovery file's write at the signal")
        app.process.send_signal(signal.SIGINT)
        assert app.wait_exit() == -signal.SIGINT
        assert recovery_holding(app, b"TICK-6AFTER-7"), "the text typed after the tick is kept"
        assert not glob.glob(os.path.join(state_directory(app), ".*")), "no half-written file"
    finally:
        app.__exit__(None, None, None)

def test_a_signal_while_the_print_dialog_is_on_show_ends_as_usual(build_dir):
    """Found: with the print dialog on show (GTK's own, which no wx dialog holds), Ctrl+C and
    SIGTERM waited two seconds for it, then ended at once: the preview file stayed in tmp/ and the
    profile was not written. Now that dialog closes unanswered as the others do."""
    app = Velmora(build_dir)
    try:
        page = scratch(app.root, "page.jsp", b"<p>old</p>\r\n")
        app.args = [page]
        before = previews(app)
        app.start()
        app.wait_title("page.jsp - Velmora")
        app.type("PRINT-5")
        app.key("ctrl+p")
        app.wait_dialog()
        app.process.send_signal(signal.SIGINT)
        assert app.wait_exit() == 0
        assert recovery_holding(app, b"PRINT-5"), "written at the signal"
        assert f"File1={page}" in app.profile_text(), "the normal end's work was done"
        assert not previews(app) - before, "the preview file went"
    finally:
        app.__exit__(None, None, None)

if __name__ == "__main__":
    run()
