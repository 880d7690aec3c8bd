"""A hostile neighbour at the recovery folder, end to end. The state folder is writable by anyone,
and the editor's folder "velmora" in it is a symbolic link to the neighbour's own folder, where
they link the recovery file's name of each slot that appears to a file of the user's, and plant a
recovery file for the user's page. The editor uses no such folder: it says so at start, writes
nothing there (the victim file stays byte for byte as it was) and offers nothing planted there.
A folder "velmora" of the user's own that anyone could write is narrowed to the user alone, and
what the neighbour put in it while it was open is neither followed, offered nor removed."""
import glob
import os
import signal
import threading

from velmora_e2e import Velmora, read, run, scratch, visible_windows, wait_for, window_title

VICTIM = b"the user's own notes\n\x00\xff"
RECOVERY_TITLE = "保存されていない変更"


def link_each_slot(folder, victim, stop, linked=None):
    """The neighbour: each new lock file gets its recovery file's name linked to the victim (the
    names it linked go to `linked`)."""
    while not stop.is_set():
        for name in os.listdir(folder):
            if name.endswith(".lock"):
                link = os.path.join(folder, name[: -len(".lock")] + ".recovery")
                if not os.path.lexists(link):
                    os.symlink(victim, link)
                    if linked is not None:
                        linked.append(os.path.basename(link))
        stop.wait(0.005)


def planted_recovery(page):
    body = b"theirs"
    path = page.encode()
    return b"Velmora recovery file 1\npath %d\n%s\npage %d\n%s" % (len(path), path, len(body), body)


def test_a_linked_recovery_folder_is_refused_and_the_victim_stays_as_it_was(build_dir):
    app = Velmora(build_dir)
    stop = threading.Event()
    neighbour = None
    try:
        state = app.env["XDG_STATE_HOME"]
        os.chmod(state, 0o777)
        theirs = os.path.join(app.root, "neighbour")
        os.mkdir(theirs)
        os.chmod(theirs, 0o777)
        os.symlink(theirs, os.path.join(state, "velmora"))
        victim = scratch(app.root, "victim.txt", VICTIM)
        os.chmod(victim, 0o666)
        page = scratch(app.root, "page.jsp", b"<p>mine</p>\r\n")
        scratch(theirs, "0000000000000001.recovery", planted_recovery(page))
        neighbour = threading.Thread(target=link_each_slot, args=(theirs, victim, stop))
        neighbour.start()

        previews_before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))
        app.args = [page]
        app.start()
        # Said at start, in place of the offer of what the folder holds.
        box = app.wait_dialog("Velmora")
        app.focus(box)
        app.key("Return")
        app.wait_dialog_gone(box)
        assert not [w for w in visible_windows() if window_title(w) == RECOVERY_TITLE]

        app.wait_title("page.jsp - Velmora")
        app.focus()
        app.type("UNSAVED")

        def previewed(marker):
            for path in set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html"))) - previews_before:
                if marker in read(path):
                    return True
            return False

        # Nothing is written there, neither at the ticks nor at the end by signal below, which
        # writes the recovery file at once wherever it can.
        wait_for(lambda: previewed(b"UNSAVED"), "the preview of the typing")
        app.type("2")
        wait_for(lambda: previewed(b"UNSAVED2"), "the next preview")
        assert read(victim) == VICTIM
        assert os.stat(victim).st_mode & 0o777 == 0o666
        assert os.listdir(theirs) == ["0000000000000001.recovery"], "nothing of the editor's in their folder"
        assert read(os.path.join(theirs, "0000000000000001.recovery")) == planted_recovery(page)
        assert os.path.islink(os.path.join(state, "velmora"))
        assert read(page) == b"<p>mine</p>\r\n"
        # An end by signal keeps the unsaved text where it can: here nowhere, and it says nothing.
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
        assert read(victim) == VICTIM and os.listdir(theirs) == ["0000000000000001.recovery"]
    finally:
        stop.set()
        if neighbour:
            neighbour.join()
        app.__exit__(None, None, None)


def test_a_wide_folder_of_ours_is_narrowed_and_what_was_put_in_it_is_neither_followed_nor_offered(build_dir):
    app = Velmora(build_dir)
    stop = threading.Event()
    neighbour = None
    try:
        folder = os.path.join(app.env["XDG_STATE_HOME"], "velmora")
        os.makedirs(folder)
        os.chmod(folder, 0o777)
        victim = scratch(app.root, "victim.txt", VICTIM)
        os.chmod(victim, 0o666)
        page = scratch(app.root, "page.jsp", b"<p>mine</p>\r\n")
        # The planted recovery file is a second name of a file the neighbour keeps.
        theirs = scratch(app.root, "theirs.recovery", planted_recovery(page))
        planted = os.path.join(folder, "0000000000000001.recovery")
        os.link(theirs, planted)
        linked = []
        neighbour = threading.Thread(target=link_each_slot, args=(folder, victim, stop, linked))
        neighbour.start()

        previews_before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))

        def previewed(marker):
            return any(marker in read(path)
                       for path in set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html"))) - previews_before)

        app.args = [page]
        app.start()
        app.wait_title("page.jsp - Velmora")
        assert os.stat(folder).st_mode & 0o777 == 0o700
        # Typing reaches the page: no offer of the planted file holds the window.
        app.type("UNSAVED")
        wait_for(lambda: previewed(b"UNSAVED"), "the preview of the typing")
        assert not [w for w in visible_windows() if window_title(w) in (RECOVERY_TITLE, "Velmora")]
        assert len(linked) == 1, "the neighbour linked the slot's name before its first write"
        ours = os.path.join(folder, linked[0])
        # The next tick writes the recovery file: in place of the link, or (the fault) through it.
        wait_for(lambda: read(victim) != VICTIM or not os.path.islink(ours), "the recovery file's write", timeout=5)
        assert read(victim) == VICTIM and os.stat(victim).st_mode & 0o777 == 0o666
        assert os.lstat(ours).st_mode & 0o170777 == 0o100600
        assert b"UNSAVED" in read(ours)

        app.type("2")
        wait_for(lambda: previewed(b"UNSAVED2"), "the preview of the last key")
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
        assert read(victim) == VICTIM
        assert read(planted) == planted_recovery(page), "not removed"
        assert read(ours).endswith(b"UNSAVED2<p>mine</p>\r\n"), "kept at the signal"
    finally:
        stop.set()
        if neighbour:
            neighbour.join()
        app.__exit__(None, None, None)


if __name__ == "__main__":
    run()
